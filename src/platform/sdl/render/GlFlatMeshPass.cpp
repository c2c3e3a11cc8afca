/*
 * Shades meshes in view space with one small program, so the light stays fixed to the camera.
 * Ready must return true before Begin, which binds the program and sets what the whole frame
 * shares; Draw then sets the rest for each mesh. Uniforms go to the bound program, so no other may
 * be bound between Begin and its Draws.
 */
#include "platform/sdl/render/GlFlatMeshPass.h"

#include "platform/sdl/render/Gl.h"

#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <string>

#include "engine/core/Log.h"
#include "platform/sdl/render/GlShaderProgram.h"

namespace {

const char* kVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModelView;
uniform mat4 uProj;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec3 vViewPos;
void main() {
    vec4 p = uModelView * vec4(aPos, 1.0);
    vViewPos = p.xyz;
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uProj * p;
}
)";

// Normals facing away from the eye are flipped, so both sides of a surface are lit. Dividing by
// l.z gives a normal of (0, 0, 1) a diffuse of 1 and a light of 0.35 + 0.65 = 1; one pointing
// straight at the light reaches about 1.14.
const char* kFragment = R"(
in vec3 vNormal;
in vec3 vViewPos;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uOrtho;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 toEye = uOrtho > 0.5 ? vec3(0.0, 0.0, 1.0) : normalize(-vViewPos);
    if (dot(n, toEye) < 0.0) n = -n;
    vec3 l = normalize(vec3(-0.35, 0.45, 0.82));
    float diffuse = max(dot(n, l), 0.0) / l.z;
    float light = 0.35 + 0.65 * diffuse;
    fragColor = vec4(uColor.rgb * light + uEmission, uColor.a);
}
)";

}  // namespace

GlFlatMeshPass::~GlFlatMeshPass() {
    if (program_) glDeleteProgram(program_);
}

// A failed link is kept in failed_, so later calls return at once instead of compiling and logging
// every frame.
bool GlFlatMeshPass::Ready() {
    if (program_ || failed_) return program_ != 0;
    std::string error;
    program_ = LinkShaderProgram(kVertex, kFragment, error);
    if (!program_) {
        failed_ = true;
        Log::Error("{0}; meshes are not drawn", error);
        return false;
    }
    uModelView_ = glGetUniformLocation(program_, "uModelView");
    uProj_ = glGetUniformLocation(program_, "uProj");
    uNormalMatrix_ = glGetUniformLocation(program_, "uNormalMatrix");
    uColor_ = glGetUniformLocation(program_, "uColor");
    uEmission_ = glGetUniformLocation(program_, "uEmission");
    uOrtho_ = glGetUniformLocation(program_, "uOrtho");
    return true;
}

void GlFlatMeshPass::Begin(GlState& state, const DrawList::Frame& frame) {
    state.Program(program_);
    glUniformMatrix4fv(uProj_, 1, GL_FALSE, glm::value_ptr(frame.proj));
    glUniform1f(uOrtho_, frame.ortho ? 1.0f : 0.0f);
    state.DepthTest(true);
}

void GlFlatMeshPass::Draw(GlState& state, const GlMeshLibrary::Mesh& mesh,
                          const DrawList::Command& c) {
    // The inverse transpose keeps normals perpendicular to their surface when the matrix scales
    // unevenly.
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(c.modelView)));
    glUniformMatrix4fv(uModelView_, 1, GL_FALSE, glm::value_ptr(c.modelView));
    glUniformMatrix3fv(uNormalMatrix_, 1, GL_FALSE, glm::value_ptr(normal));
    glUniform4f(uColor_, c.color.r, c.color.g, c.color.b, c.color.a);
    glUniform3f(uEmission_, c.emission.r, c.emission.g, c.emission.b);
    state.MaterialBlend(c.srcBlend, c.dstBlend);
    state.DepthWrite(c.zWrite);
    state.VertexArray(mesh.vao);
    GlMeshLibrary::DrawTriangles(mesh);
}
