#include "platform/sdl/render/GlState.h"

#include "platform/sdl/render/Gl.h"

namespace {

GLenum BlendFactor(int code) {
    switch (code) {
        case 0:
            return GL_ZERO;
        case 1:
            return GL_ONE;
        case 2:
            return GL_DST_COLOR;
        case 3:
            return GL_SRC_COLOR;
        case 4:
            return GL_ONE_MINUS_DST_COLOR;
        case 5:
            return GL_SRC_ALPHA;
        case 6:
            return GL_ONE_MINUS_SRC_COLOR;
        case 7:
            return GL_DST_ALPHA;
        case 8:
            return GL_ONE_MINUS_DST_ALPHA;
        case 9:
            return GL_SRC_ALPHA_SATURATE;
        case 10:
            return GL_ONE_MINUS_SRC_ALPHA;
        default:
            return GL_ONE;
    }
}

}  // namespace

void GlState::Forget() {
    blend_.reset();
    blendOn_.reset();
    depthTest_.reset();
    depthWrite_.reset();
    scissor_.reset();
    cull_.reset();
    mirrored_.reset();
}

void GlState::Blend(unsigned src, unsigned dst, unsigned srcAlpha, unsigned dstAlpha) {
    if (blendOn_ != true) {
        blendOn_ = true;
        glEnable(GL_BLEND);
    }
    const BlendFuncs want{src, dst, srcAlpha, dstAlpha};
    if (blend_ == want) return;
    blend_ = want;
    glBlendFuncSeparate(src, dst, srcAlpha, dstAlpha);
}

void GlState::MaterialBlend(int src, int dst) {
    Blend(BlendFactor(src), BlendFactor(dst), GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void GlState::NoBlend() {
    if (blendOn_ == false) return;
    blendOn_ = false;
    glDisable(GL_BLEND);
}

void GlState::DepthTest(bool on) {
    if (depthTest_ == on) return;
    depthTest_ = on;
    if (on)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
}

void GlState::DepthWrite(bool on) {
    if (depthWrite_ == on) return;
    depthWrite_ = on;
    glDepthMask(on ? GL_TRUE : GL_FALSE);
}

void GlState::CullBackFaces(bool on, bool mirrored) {
    if (cull_ != on) {
        cull_ = on;
        if (on)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
    }
    if (!on || mirrored_ == mirrored) return;
    mirrored_ = mirrored;
    glCullFace(GL_BACK);
    glFrontFace(mirrored ? GL_CW : GL_CCW);
}

void GlState::Scissor(std::optional<Box> box) {
    if (scissor_ && *scissor_ == box) return;
    scissor_ = box;
    if (!box) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(box->x, box->y - scissorFrom_, box->w, box->h);
}

void GlState::Program(unsigned program) {
    // Always made current: the shader passes set their uniforms right after, and a program
    // linked on first use may have changed it on the way.
    glUseProgram(program);
}

void GlState::VertexArray(unsigned vao) {
    // Always bound: a mesh loaded on first use binds its own array on the way, behind this
    // keeper's back, and a bind costs next to nothing.
    glBindVertexArray(vao);
}
