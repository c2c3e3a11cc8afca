#include "platform/sdl/render/GlState.h"

#include <epoxy/gl.h>

void GlState::Forget() {
    blend_.reset();
    depthTest_.reset();
    depthWrite_.reset();
    scissor_.reset();
}

void GlState::Blend(unsigned src, unsigned dst, unsigned srcAlpha, unsigned dstAlpha) {
    const BlendFuncs want{src, dst, srcAlpha, dstAlpha};
    if (blend_ == want) return;
    blend_ = want;
    glEnable(GL_BLEND);
    glBlendFuncSeparate(src, dst, srcAlpha, dstAlpha);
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

void GlState::Scissor(std::optional<Box> box) {
    if (scissor_ && *scissor_ == box) return;
    scissor_ = box;
    if (!box) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(box->x, box->y, box->w, box->h);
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
