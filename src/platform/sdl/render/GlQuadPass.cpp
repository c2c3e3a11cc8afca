#include "platform/sdl/render/GlQuadPass.h"

#include "platform/sdl/render/Gl.h"

#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/sdl/render/GlShaderProgram.h"

namespace {

const char* kVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec2 aHalf;
layout(location = 4) in vec2 aShape;
layout(location = 5) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec2 vLocal;
flat out vec2 vHalf;
flat out vec2 vShape;
out vec4 vColor;
void main() {
    vUv = aUv;
    vLocal = aLocal;
    vHalf = aHalf;
    vShape = aShape;
    vColor = aColor;
    gl_Position = uMatrix * vec4(aPos, 1.0);
}
)";

const char* kFragment = R"(
in vec2 vUv;
in vec2 vLocal;
flat in vec2 vHalf;
flat in vec2 vShape;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    float a = vColor.a;
    if (vShape.y > 1.5) {
        float d = clamp(length(vLocal / vHalf), 0.0, 1.0);
        float g = 1.0 - d * d * (3.0 - 2.0 * d);
        a *= g * g;
    } else if (vShape.y > 0.5) {
        a *= texture(uAtlas, vUv).r;
    }
    if (vShape.x > 0.0) {
        vec2 q = abs(vLocal) - vHalf + vec2(vShape.x);
        float dist = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.x;
        a *= clamp(0.5 - dist, 0.0, 1.0);
    }
    if (a <= 0.0) discard;
    fragColor = vec4(vColor.rgb, a);
}
)";

}  // namespace

GlQuadPass::~GlQuadPass() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
}

bool GlQuadPass::Init(std::string& error) {
    program_ = LinkShaderProgram(kVertex, kFragment, error);
    if (!program_) return false;
    uMatrix_ = glGetUniformLocation(program_, "uMatrix");
    uAtlas_ = glGetUniformLocation(program_, "uAtlas");

    using QuadVertex = DrawList::QuadVertex;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = sizeof(QuadVertex);
    auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(QuadVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(QuadVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(QuadVertex, lx)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(QuadVertex, hx)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(QuadVertex, radius)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(QuadVertex, r)));
    glBindVertexArray(0);
    return true;
}

void GlQuadPass::Upload(const std::vector<DrawList::QuadVertex>& vertices) {
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(vertices.size() * sizeof(DrawList::QuadVertex)),
                 vertices.data(), GL_STREAM_DRAW);
}

void GlQuadPass::Begin(GlState& state, const DrawList::Frame& frame, unsigned atlasTexture) {
    state.Program(program_);
    glUniform1i(uAtlas_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlasTexture);
    state.VertexArray(vao_);
    world_ = frame.proj * frame.view;
    screen_ = glm::ortho(0.0f, static_cast<float>(frame.width), static_cast<float>(frame.height),
                         0.0f, -1.0f, 1.0f);
}

void GlQuadPass::Draw(GlState& state, const DrawList::Command& c,
                      std::optional<GlState::Box> scissor) {
    static const glm::mat4 kIdentity(1.0f);
    const glm::mat4& m = c.space == DrawList::kWorld    ? world_
                         : c.space == DrawList::kScreen ? screen_
                                                        : kIdentity;
    glUniformMatrix4fv(uMatrix_, 1, GL_FALSE, glm::value_ptr(m));
    if (c.blend == DrawList::kAdditive)
        state.Blend(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
        state.Blend(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    state.DepthTest(c.depthTest);
    state.DepthWrite(false);
    state.Scissor(scissor);
    glDrawArrays(GL_TRIANGLES, c.first, c.count);
}
