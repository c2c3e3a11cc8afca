#include "platform/sdl/render/GlLitMeshPass.h"

#include "platform/sdl/render/Gl.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>
#include <optional>
#include <utility>

#include "platform/sdl/render/GlShaderProgram.h"

namespace {

// Toward the key light: high, from the viewer's left.
const glm::vec3 kToLight = GlLitMeshPass::ToLight();
const glm::vec3 kLightColor(1.0f, 0.96f, 0.9f);

const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uMatrix;
void main() { gl_Position = uMatrix * vec4(aPos, 1.0); }
)";

const char* kDepthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Lighting per vertex (the models are fine enough for it); per pixel only the shadow
// lookup, which scales the key light's share.
const char* kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform mat3 uNormalMatrix;
uniform vec3 uEye;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uShine;
uniform float uGlowEdge;
out vec3 vBase;
out vec3 vDirect;
out vec3 vShadow;
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    vec3 n = normalize(uNormalMatrix * aNormal);
    vec3 v = normalize(uEye - world.xyz);
    float facing = dot(n, v);
    if (facing < 0.0) { n = -n; facing = -facing; }
    float ndl = max(dot(n, uLightDir), 0.0);
    vec3 h = normalize(uLightDir + v);
    float spec = ndl > 0.0 ? pow(max(dot(n, h), 0.0), 40.0) * uShine : 0.0;
    float rim = pow(1.0 - facing, 3.0) * (0.25 + 0.75 * uShine);
    vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
    // A piece's glow (picked up, the king set free) lights its outline and only tints its
    // faces, so it keeps its shape and shading instead of turning into a flat fill.
    float edge = pow(1.0 - facing, 2.0);
    vec3 emission = mix(uEmission, uEmission * (0.14 + 1.4 * edge), uGlowEdge);
    vBase = uColor.rgb * ambient + uSky * rim * 1.6 + emission;
    vDirect = uLightColor * (uColor.rgb * ndl + spec * 0.8);
    // Lifted off the surface a little along its slope, against shadow acne.
    float bias = 0.002 + 0.003 * (1.0 - ndl);
    vShadow = (uLightViewProj * world).xyz * 0.5 + 0.5 - vec3(0.0, 0.0, bias);
    gl_Position = uViewProj * world;
}
)";

const char* kStillFragment = R"(
in vec3 vBase;
in vec3 vDirect;
in vec3 vShadow;
uniform float uAlpha;
uniform mediump sampler2DShadow uShadow;
out vec4 fragColor;
void main() {
    // One filtered tap (the sampler blends four comparisons): a soft enough edge for the
    // cost of a single lookup, which a software rasteriser pays for every pixel.
    fragColor = vec4(vBase + vDirect * texture(uShadow, vShadow), uAlpha);
}
)";

// The same while a piece glides, its shadow from a map of its own.
const char* kGlidingFragment = R"(
in vec3 vBase;
in vec3 vDirect;
in vec3 vShadow;
uniform float uAlpha;
uniform mediump sampler2DShadow uShadow;
// The gliding piece's own map, and how far it has moved in it since it was drawn.
uniform mediump sampler2DShadow uGlide;
uniform vec3 uGlideShift;
uniform vec4 uGlideArea;  // where the glide map holds the piece: lower and upper corners
out vec4 fragColor;
void main() {
    float lit = texture(uShadow, vShadow);
    vec3 g = vShadow - uGlideShift;
    if (all(greaterThanEqual(g.xy, uGlideArea.xy)) && all(lessThanEqual(g.xy, uGlideArea.zw)))
        lit = min(lit, texture(uGlide, g));
    fragColor = vec4(vBase + vDirect * lit, uAlpha);
}
)";

// The same placement to well within a pixel of the shadow map: the world matrices come out
// of the view's inverse, which rounds a little differently as the view turns.
bool Near(const glm::mat4& a, const glm::mat4& b, int columns = 4) {
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < 4; ++r)
            if (std::abs(a[c][r] - b[c][r]) > 1e-4f) return false;
    return true;
}

// The same turn and scale, wherever it stands.
bool SameTurn(const glm::mat4& a, const glm::mat4& b) { return Near(a, b, 3); }

// The texels of the shadow map a mesh's box covers under `lightMatrix` (its world matrix
// included).
GlLitMeshPass::Area MapFootprint(const GlMeshLibrary::Mesh& mesh, const glm::mat4& lightMatrix) {
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (int k = 0; k < 8; ++k) {
        const glm::vec3 corner((k & 1) ? mesh.max.x : mesh.min.x, (k & 2) ? mesh.max.y : mesh.min.y,
                               (k & 4) ? mesh.max.z : mesh.min.z);
        const glm::vec4 p = lightMatrix * glm::vec4(corner, 1.0f);
        const glm::vec2 texel =
            (glm::vec2(p) / p.w * 0.5f + 0.5f) * static_cast<float>(GlLitMeshPass::kShadowSize);
        lo = glm::min(lo, texel);
        hi = glm::max(hi, texel);
    }
    return {lo, hi};
}

// A depth texture of the shadow map's size, with filtered comparison (each tap blends four
// texels), and a framebuffer that draws into it.
bool MakeDepthTarget(unsigned& texture, unsigned& fbo) {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, GlLitMeshPass::kShadowSize,
                 GlLitMeshPass::kShadowSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return complete;
}

}  // namespace

GlLitMeshPass::~GlLitMeshPass() {
    for (unsigned fbo : {shadowFbo_, glideFbo_})
        if (fbo) glDeleteFramebuffers(1, &fbo);
    for (unsigned texture : {shadowTexture_, glideTexture_})
        if (texture) glDeleteTextures(1, &texture);
    for (const Lit& lit : lit_)
        if (lit.program) glDeleteProgram(lit.program);
    if (depthProgram_) glDeleteProgram(depthProgram_);
}

bool GlLitMeshPass::Init(std::string& error) {
    // Two lit programs: the one that looks the gliding piece's map up too, and the one for
    // every other frame, which a software rasteriser spares the second lookup per pixel.
    for (bool gliding : {false, true}) {
        Lit& lit = lit_[gliding ? 1 : 0];
        lit.program = LinkShaderProgram(kLitVertex, gliding ? kGlidingFragment : kStillFragment,
                                        error);
        if (!lit.program) return false;
        const unsigned p = lit.program;
        lit.uModel = glGetUniformLocation(p, "uModel");
        lit.uViewProj = glGetUniformLocation(p, "uViewProj");
        lit.uLightViewProj = glGetUniformLocation(p, "uLightViewProj");
        lit.uNormalMatrix = glGetUniformLocation(p, "uNormalMatrix");
        lit.uEye = glGetUniformLocation(p, "uEye");
        lit.uLightDir = glGetUniformLocation(p, "uLightDir");
        lit.uSky = glGetUniformLocation(p, "uSky");
        lit.uGround = glGetUniformLocation(p, "uGround");
        lit.uColor = glGetUniformLocation(p, "uColor");
        lit.uEmission = glGetUniformLocation(p, "uEmission");
        lit.uShine = glGetUniformLocation(p, "uShine");
        lit.uGlowEdge = glGetUniformLocation(p, "uGlowEdge");
        lit.uShadow = glGetUniformLocation(p, "uShadow");
        lit.uAlpha = glGetUniformLocation(p, "uAlpha");
        lit.uLightColor = glGetUniformLocation(p, "uLightColor");
        lit.uGlide = glGetUniformLocation(p, "uGlide");
        lit.uGlideShift = glGetUniformLocation(p, "uGlideShift");
        lit.uGlideArea = glGetUniformLocation(p, "uGlideArea");
    }
    depthProgram_ = LinkShaderProgram(kDepthVertex, kDepthFragment, error);
    if (!depthProgram_) return false;
    uDepthMatrix_ = glGetUniformLocation(depthProgram_, "uMatrix");
    for (auto [texture, fbo] :
         {std::pair{&shadowTexture_, &shadowFbo_}, std::pair{&glideTexture_, &glideFbo_}})
        if (!MakeDepthTarget(*texture, *fbo)) {
            error = "The shadow map cannot be made";
            return false;
        }
    return true;
}

void GlLitMeshPass::RenderShadows(GlState& state, const std::vector<Item>& items,
                                  const glm::mat4& view) {
    inverseView_ = glm::inverse(view);
    // The light's box holds every caster; its size steps in whole units so a moving piece
    // does not make the shadows swim.
    glm::vec3 lo(1e9f), hi(-1e9f);
    bool any = false;
    for (const Item& item : items) {
        const glm::vec3 p(inverseView_ * item.modelView[3]);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
        any = true;
    }
    if (!any) lo = hi = glm::vec3(0.0f);
    const glm::vec3 centre = glm::round((lo + hi) * 0.5f);
    const float radius = std::ceil(glm::length(hi - lo) * 0.5f) + 1.5f;
    const glm::mat4 lightView =
        glm::lookAt(centre + kToLight * (radius * 2.0f), centre, glm::vec3(0.0f, 0.0f, 1.0f));
    const glm::mat4 lightViewProj =
        glm::ortho(-radius, radius, -radius, radius, 0.0f, radius * 4.0f) * lightView;
    // Only the casters are drawn (the pieces: the board's own shadows would fall where
    // nothing receives them); when none of them moved, the map still holds.
    std::vector<Caster> casters;
    for (const Item& item : items)
        if (item.castsShadow && item.mesh != nullptr)
            casters.push_back({item.mesh, inverseView_ * item.modelView});
    // In an order of their own, not the frame's near-to-far one, which changes as the view
    // turns: matched one to one with what the map holds.
    std::sort(casters.begin(), casters.end(), [](const Caster& a, const Caster& b) {
        if (a.mesh != b.mesh) return std::less<>()(a.mesh, b.mesh);
        const glm::vec4 &p = a.world[3], &q = b.world[3];
        if (p.x != q.x) return p.x < q.x;
        if (p.z != q.z) return p.z < q.z;
        return p.y < q.y;
    });
    // When only some casters moved under the same light box, only the part of the map they
    // covered or cover now is drawn again, with the casters that reach into it. A caster
    // that only glides (it moves without turning, as every move and slide carries a piece)
    // is drawn once into a map of its own and left out of the main one: while it glides,
    // its shadow is that map looked up where it has moved to, and no map is drawn at all.
    const bool sameLight =
        drawn_ && Near(lightViewProj, lightViewProj_) && casters.size() == casters_.size() &&
        std::equal(casters.begin(), casters.end(), casters_.begin(),
                   [](const Caster& a, const Caster& b) { return a.mesh == b.mesh; });
    if (!sameLight) {
        casters_ = std::move(casters);
        lightViewProj_ = lightViewProj;
        drawn_ = true;
        glider_.reset();
        DrawMap(state, std::nullopt);
        return;
    }
    std::vector<size_t> moved;
    for (size_t i = 0; i < casters.size(); ++i)
        if (!Near(casters[i].world, casters_[i].world)) moved.push_back(i);
    const auto footprint = [&](const Caster& c) {
        return MapFootprint(*c.mesh, lightViewProj_ * c.world);
    };
    if (moved.empty()) {
        // The maps still hold. A piece that glided and stands still goes back into the main
        // map, so the frames after it look up one map, not two.
        if (glider_) {
            const Area area = footprint(casters_[*glider_]);
            glider_.reset();
            DrawMap(state, area);
        }
        return;
    }
    if (moved.size() == 1) {
        const size_t i = moved.front();
        if (glider_ == i && SameTurn(casters[i].world, gliderPose_)) {
            casters_[i] = casters[i];
            glideShift_ = glm::vec3(lightViewProj_ * (casters[i].world[3] - gliderPose_[3])) * 0.5f;
            return;
        }
        if (SameTurn(casters[i].world, casters_[i].world)) {
            // It starts to glide: the main map loses it (and takes back the one that glided
            // before), and it gets the glide map.
            Area area = footprint(casters_[i]);
            if (glider_) area = area.Union(footprint(casters_[*glider_]));
            casters_ = std::move(casters);
            glider_ = i;
            DrawMap(state, area);
            gliderPose_ = casters_[i].world;
            glideShift_ = glm::vec3(0.0f);
            DrawGlideMap(state);
            return;
        }
    }
    // Several moved, or one turned: the main map takes them all again.
    Area area;
    for (size_t i : moved) area = area.Union(footprint(casters_[i])).Union(footprint(casters[i]));
    if (glider_)
        area = area.Union(footprint(casters_[*glider_])).Union(footprint(casters[*glider_]));
    casters_ = std::move(casters);
    glider_.reset();
    DrawMap(state, area);
}

void GlLitMeshPass::DrawMap(GlState& state, std::optional<Area> area) {
    ++shadowRedraws_;
    int x0 = 0, y0 = 0, x1 = kShadowSize, y1 = kShadowSize;
    if (area) {
        x0 = std::clamp(static_cast<int>(std::floor(area->lo.x)) - 2, 0, kShadowSize);
        y0 = std::clamp(static_cast<int>(std::floor(area->lo.y)) - 2, 0, kShadowSize);
        x1 = std::clamp(static_cast<int>(std::ceil(area->hi.x)) + 2, x0, kShadowSize);
        y1 = std::clamp(static_cast<int>(std::ceil(area->hi.y)) + 2, y0, kShadowSize);
    }
    BeginDepth(state, shadowFbo_,
               area ? std::optional(GlState::Box{x0, y0, x1 - x0, y1 - y0}) : std::nullopt);
    for (size_t i = 0; i < casters_.size(); ++i) {
        if (glider_ == i) continue;
        const Caster& c = casters_[i];
        const glm::mat4 m = lightViewProj_ * c.world;
        if (area) {
            const Area a = MapFootprint(*c.mesh, m);
            if (a.hi.x < static_cast<float>(x0) || a.lo.x > static_cast<float>(x1) ||
                a.hi.y < static_cast<float>(y0) || a.lo.y > static_cast<float>(y1))
                continue;
        }
        DrawDepth(state, *c.mesh, m);
    }
    state.VertexArray(0);
}

void GlLitMeshPass::DrawGlideMap(GlState& state) {
    ++shadowRedraws_;
    BeginDepth(state, glideFbo_, std::nullopt);
    const Caster& c = casters_[*glider_];
    DrawDepth(state, *c.mesh, lightViewProj_ * c.world);
    // In the map's coordinates, with the filter's reach around it.
    const Area a = MapFootprint(*c.mesh, lightViewProj_ * c.world);
    const float texel = 1.0f / static_cast<float>(kShadowSize);
    glideArea_ = {(a.lo - 2.0f) * texel, (a.hi + 2.0f) * texel};
    state.VertexArray(0);
}

void GlLitMeshPass::BeginDepth(GlState& state, unsigned fbo, std::optional<GlState::Box> box) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, kShadowSize, kShadowSize);
    state.Scissor(box);
    state.NoBlend();
    state.CullBackFaces(false);
    state.DepthTest(true);
    state.DepthWrite(true);
    glDepthFunc(GL_LEQUAL);
    glClear(GL_DEPTH_BUFFER_BIT);
    state.Program(depthProgram_);
}

void GlLitMeshPass::DrawDepth(GlState& state, const GlMeshLibrary::Mesh& mesh,
                              const glm::mat4& matrix) {
    glUniformMatrix4fv(uDepthMatrix_, 1, GL_FALSE, glm::value_ptr(matrix));
    state.VertexArray(mesh.vao);
    GlMeshLibrary::DrawTriangles(mesh);
}

void GlLitMeshPass::Begin(GlState& state, const glm::mat4& view, const glm::mat4& proj,
                          ColorRGBA sky) {
    inverseView_ = glm::inverse(view);
    current_ = &lit_[glider_ ? 1 : 0];
    const Lit* lit = current_;
    state.Program(lit->program);
    const glm::mat4 viewProj = proj * view;
    glUniformMatrix4fv(lit->uViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniformMatrix4fv(lit->uLightViewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj_));
    const glm::vec3 eye(inverseView_[3]);
    glUniform3f(lit->uEye, eye.x, eye.y, eye.z);
    glUniform3f(lit->uLightDir, kToLight.x, kToLight.y, kToLight.z);
    glUniform3f(lit->uLightColor, kLightColor.r, kLightColor.g, kLightColor.b);
    // The sky lights from above, a darker bounce from below.
    const glm::vec3 s(sky.r, sky.g, sky.b);
    const glm::vec3 skyLight = glm::min(s * 1.5f + glm::vec3(0.2f, 0.21f, 0.24f), glm::vec3(1.0f));
    glUniform3f(lit->uSky, skyLight.r, skyLight.g, skyLight.b);
    const glm::vec3 ground = skyLight * 0.45f;
    glUniform3f(lit->uGround, ground.r, ground.g, ground.b);
    glUniform1i(lit->uShadow, 1);
    glUniform1i(lit->uGlide, 2);
    glUniform3f(lit->uGlideShift, glideShift_.x, glideShift_.y, glideShift_.z);
    glUniform4f(lit->uGlideArea, glideArea_.lo.x, glideArea_.lo.y, glideArea_.hi.x, glideArea_.hi.y);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, glideTexture_);
    glActiveTexture(GL_TEXTURE0);
}

void GlLitMeshPass::Draw(GlState& state, const Item& item, const Surface& surface) {
    if (item.mesh == nullptr || current_ == nullptr) return;
    const Lit* lit = current_;
    const glm::mat4 model = inverseView_ * item.modelView;
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix4fv(lit->uModel, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(lit->uNormalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
    const ColorRGBA& c = surface.color;
    glUniform4f(lit->uColor, c.r, c.g, c.b, c.a);
    glUniform1f(lit->uAlpha, c.a);
    glUniform3f(lit->uEmission, surface.emission.r, surface.emission.g, surface.emission.b);
    glUniform1f(lit->uShine, surface.shine);
    glUniform1f(lit->uGlowEdge, item.castsShadow ? 1.0f : 0.0f);
    state.CullBackFaces(item.mesh->solid, glm::determinant(glm::mat3(item.modelView)) < 0.0f);
    state.VertexArray(item.mesh->vao);
    GlMeshLibrary::DrawTriangles(*item.mesh);
}
