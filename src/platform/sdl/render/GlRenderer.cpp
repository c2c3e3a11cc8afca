#include "platform/sdl/render/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <optional>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/LineSet.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "platform/sdl/render/GlLitMeshPass.h"
#include "platform/sdl/render/GlMeshDamage.h"
#include "platform/sdl/render/GlMeshLibrary.h"
#include "platform/sdl/render/GlShaderProgram.h"
#include "platform/sdl/render/GlState.h"
#include "platform/sdl/render/GlyphAtlas.h"
#include "platform/sdl/SdlTextMeasurer.h"

namespace {

constexpr int kSpriteQueue = 3000;
constexpr int kOpaqueQueueLimit = 2500;
constexpr ColorRGBA kNoCameraColor{0.1f, 0.1f, 0.12f, 1.0f};

const char* kQuadVertex = R"(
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

const char* kQuadFragment = R"(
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

const char* kMeshVertex = R"(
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

const char* kMeshFragment = R"(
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

uint8_t Channel(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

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

GlRenderer::QuadVertex Vertex(glm::vec3 p, float u, float v, float lx, float ly, float hx, float hy,
                              float radius, float kind, ColorRGBA c) {
    return {p.x,          p.y,          p.z,          u,           v, lx, ly, hx, hy, radius, kind,
            Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

// Where a world point lands on a screen of `size` pixels.
glm::vec2 ToPixels(const glm::mat4& viewProj, glm::vec3 p, glm::vec2 size) {
    glm::vec4 clip = viewProj * glm::vec4(p, 1.0f);
    if (std::abs(clip.w) < 1e-6f) return {0.0f, 0.0f};
    return {(clip.x / clip.w + 1.0f) * 0.5f * size.x, (clip.y / clip.w + 1.0f) * 0.5f * size.y};
}

}  // namespace

struct GlRenderer::WorldItem : DrawList::SortKey {
    enum Kind { kMesh, kSprite, kGlow, kLines } kind = kSprite;
    const Behaviour* behaviour = nullptr;
    glm::mat4 world{1.0f};
    bool opaque = false;
};

GlRenderer::GlRenderer(SdlTextMeasurer& fonts)
    : fonts_(fonts),
      atlas_(std::make_unique<GlyphAtlas>(fonts)),
      meshes_(std::make_unique<GlMeshLibrary>()) {}

GlRenderer::~GlRenderer() {
    ReleaseTargets();
    if (quadVbo_) glDeleteBuffers(1, &quadVbo_);
    if (quadVao_) glDeleteVertexArrays(1, &quadVao_);
    if (quadProgram_) glDeleteProgram(quadProgram_);
    if (meshProgram_) glDeleteProgram(meshProgram_);
}

bool GlRenderer::Init(int msaaSamples, std::string& error) {
    quadProgram_ = LinkShaderProgram(kQuadVertex, kQuadFragment, error);
    if (!quadProgram_) return false;
    uQuadMatrix_ = glGetUniformLocation(quadProgram_, "uMatrix");
    uQuadAtlas_ = glGetUniformLocation(quadProgram_, "uAtlas");

    glGenVertexArrays(1, &quadVao_);
    glGenBuffers(1, &quadVbo_);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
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

    meshes_->Init();
    lit_ = std::make_unique<GlLitMeshPass>();
    if (std::string litError; !lit_->Init(litError)) {
        // The board still draws, only flat-lit.
        Log::Error("{0}", litError);
        lit_.reset();
    }
    if (!atlas_->Init()) {
        error = "Cannot create the glyph texture";
        return false;
    }
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    samples_ = std::min(msaaSamples, static_cast<int>(maxSamples));
    const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string renderer = name ? name : "";
    software_ = renderer.find("llvmpipe") != std::string::npos ||
                renderer.find("softpipe") != std::string::npos;
    if (samples_ > 1 && software_) {
        // On a software rasteriser multisampling triples the CPU cost of every frame.
        Log::Info("Software rendering ({0}): no anti-aliasing", renderer);
        samples_ = 0;
    }
    if (samples_ < 2) samples_ = 0;
    if (glGetError() != GL_NO_ERROR) {
        error = "OpenGL set-up failed";
        return false;
    }
    return true;
}

void GlRenderer::SetModelFolder(const std::filesystem::path& folder) {
    meshes_->SetModelFolder(folder);
}

void GlRenderer::DrawShadows(const Frame& f) {
    std::vector<GlLitMeshPass::Item> items;
    for (const Command& c : f.commands)
        if (c.isMesh) items.push_back({&meshes_->Get(c.mesh), c.modelView, c.castsShadow});
    lit_->RenderShadows(items, f.view);
}

bool GlRenderer::EnsureMeshProgram() {
    if (meshProgram_ || meshProgramFailed_) return meshProgram_ != 0;
    std::string error;
    meshProgram_ = LinkShaderProgram(kMeshVertex, kMeshFragment, error);
    if (!meshProgram_) {
        meshProgramFailed_ = true;
        Log::Error("{0}; meshes are not drawn", error);
        return false;
    }
    uModelView_ = glGetUniformLocation(meshProgram_, "uModelView");
    uProj_ = glGetUniformLocation(meshProgram_, "uProj");
    uNormalMatrix_ = glGetUniformLocation(meshProgram_, "uNormalMatrix");
    uColor_ = glGetUniformLocation(meshProgram_, "uColor");
    uEmission_ = glGetUniformLocation(meshProgram_, "uEmission");
    uOrtho_ = glGetUniformLocation(meshProgram_, "uOrtho");
    return true;
}

void GlRenderer::DrawToWindow(bool on) {
    if (on == toWindow_) return;
    toWindow_ = on && samples_ == 0;
    ReleaseTargets();
    invalidated_ = true;
    hasFrame_ = false;
}

int GlRenderer::PixelSizeFor(float pixels) const {
    // Sizes are bucketed above small text, so a piece that scales in a tween reuses a few
    // rasterised sizes instead of making one per frame.
    const int px = std::max(4, static_cast<int>(std::ceil(pixels - 0.25f)));
    if (px <= 48) return px;
    const int step = px <= 128 ? 8 : px <= 256 ? 16 : 32;
    return std::min(512, (px + step - 1) / step * step);
}

bool GlRenderer::Prepare(const Scene& scene, int width, int height) {
    Build(scene, width, height);
    if (atlas_->Overflowed()) {
        // Start the atlas afresh with only what this frame needs.
        atlas_->Clear();
        atlas_->ClearOverflow();
        Build(scene, width, height);
        atlas_->ClearOverflow();
        invalidated_ = true;
    }
    return invalidated_ || !hasFrame_ || !(building_ == drawn_);
}

void GlRenderer::Build(const Scene& scene, int width, int height) {
    building_.width = width;
    building_.height = height;
    building_.vertices.clear();
    building_.commands.clear();
    BuildWorld(scene);
    BuildUi(scene);
    FoldBackdrops();
}

// A plain square-cornered quad over the whole screen (a panel's backdrop) is the same as a
// clear colour: an opaque one hides everything drawn before it, and one that is drawn
// first blends with the clear colour alone. Folding it into the clear colour saves filling
// every pixel once more (what a fading intro or loading panel costs on a software
// rasteriser). The rounding differs from the blender's by at most one step of 255.
void GlRenderer::FoldBackdrops() {
    DrawList::FoldBackdrops(building_);
}

void GlRenderer::CollectWorld(const SceneObject& object, const glm::mat4& parent,
                              std::vector<WorldItem>& items, size_t& sequence) {
    if (!object.ActiveSelf()) return;
    const glm::mat4 world = parent * object.LocalMatrix();
    for (const auto& b : object.Behaviours()) {
        if (!b->enabled()) continue;
        WorldItem item;
        item.kind = WorldItem::kSprite;
        if (auto* sprite = dynamic_cast<const SpriteRenderer*>(b.get())) {
            item.queue = kSpriteQueue;
            item.order = sprite->sortingOrder;
        } else if (auto* mesh = dynamic_cast<const MeshRenderer*>(b.get())) {
            item.kind = WorldItem::kMesh;
            if (mesh->sharedMaterial) {
                item.queue = mesh->sharedMaterial->EffectiveRenderQueue();
                item.opaque = !mesh->sharedMaterial->IsBlended() && item.queue < kOpaqueQueueLimit;
            } else {
                item.queue = Material::kGeometryQueue;
                item.opaque = true;
            }
        } else if (auto* glow = dynamic_cast<const ParticleEmitter*>(b.get())) {
            if (!glow->playing) continue;
            item.kind = WorldItem::kGlow;
            item.queue = kSpriteQueue;
        } else if (auto* lines = dynamic_cast<const LineSet*>(b.get())) {
            item.kind = WorldItem::kLines;
            item.behaviour = lines;
            item.sequence = sequence++;
            items.push_back(item);
            continue;
        } else {
            continue;
        }
        item.behaviour = b.get();
        item.world = world;
        const glm::vec4 viewPos = building_.view * world[3];
        item.depth = -viewPos.z;
        item.sequence = sequence++;
        items.push_back(item);
    }
    for (size_t i = 0; i < object.ChildCount(); ++i)
        CollectWorld(object.Child(i), world, items, sequence);
}

void GlRenderer::BuildWorld(const Scene& scene) {
    const Camera* camera = Camera::main;
    const float w = static_cast<float>(building_.width), h = static_cast<float>(building_.height);
    if (!camera || !camera->IsActiveAndEnabled()) {
        building_.clear = kNoCameraColor;
        building_.view = building_.proj = glm::mat4(1.0f);
        return;
    }
    building_.clear = camera->clearColor;
    building_.clear.a = 1.0f;
    building_.view = camera->ViewMatrix();
    building_.proj = camera->ProjectionMatrix(h > 0.0f ? w / h : 1.0f);
    building_.ortho = camera->orthographic;
    const glm::mat4 viewProj = building_.proj * building_.view;
    const glm::vec2 screen(w, h);

    std::vector<WorldItem> items;
    size_t sequence = 0;
    for (size_t i = 0; i < scene.RootCount(); ++i)
        CollectWorld(scene.Root(i), glm::mat4(1.0f), items, sequence);

    std::vector<const WorldItem*> opaque, blended;
    std::vector<const LineSet*> lineSets;
    for (const WorldItem& item : items) {
        if (item.kind == WorldItem::kLines)
            lineSets.push_back(static_cast<const LineSet*>(item.behaviour));
        else if (item.opaque)
            opaque.push_back(&item);
        else
            blended.push_back(&item);
    }
    std::stable_sort(opaque.begin(), opaque.end(), [](const WorldItem* a, const WorldItem* b) {
        return DrawList::OpaqueBefore(*a, *b);
    });
    std::stable_sort(blended.begin(), blended.end(), [](const WorldItem* a, const WorldItem* b) {
        return DrawList::BlendedBefore(*a, *b);
    });

    for (const WorldItem* item : opaque) AddMesh(*item);
    for (const WorldItem* item : opaque) AddEmissionGlyph(*item, viewProj, screen);
    const Clip noClip;
    for (const WorldItem* item : blended) {
        if (item->kind == WorldItem::kMesh) {
            AddMesh(*item);
            AddEmissionGlyph(*item, viewProj, screen);
        } else if (item->kind == WorldItem::kSprite) {
            const auto* sprite = static_cast<const SpriteRenderer*>(item->behaviour);
            const float hx = sprite->size.x * 0.5f, hy = sprite->size.y * 0.5f;
            if (sprite->sprite.empty()) {
                QuadVertex q[4];
                const glm::vec2 corner[4] = {{-hx, hy}, {hx, hy}, {hx, -hy}, {-hx, -hy}};
                for (int k = 0; k < 4; ++k) {
                    const glm::vec3 p(item->world * glm::vec4(corner[k], 0.0f, 1.0f));
                    q[k] = Vertex(p, 0, 0, 0, 0, 0, 0, 0, 0, sprite->color);
                }
                AddQuad(q, kWorld, kAlpha, true, noClip);
            } else {
                // Screen pixels per local unit, to rasterise the glyph at the size it shows.
                const glm::vec2 a =
                    ToPixels(viewProj, glm::vec3(item->world * glm::vec4(0, 0, 0, 1)), screen);
                const glm::vec2 b =
                    ToPixels(viewProj, glm::vec3(item->world * glm::vec4(0, 1, 0, 1)), screen);
                const float pixelsPerUnit = glm::length(b - a);
                AddFittedText(sprite->sprite, item->world, sprite->size, pixelsPerUnit, false,
                              sprite->color, kWorld, true, noClip, false);
            }
        } else {
            const auto* glow = static_cast<const ParticleEmitter*>(item->behaviour);
            // A camera-facing soft disc three particle sizes across.
            const glm::mat4 inverseView = glm::inverse(building_.view);
            const glm::vec3 right = glm::normalize(glm::vec3(inverseView[0]));
            const glm::vec3 up = glm::normalize(glm::vec3(inverseView[1]));
            const float scale = glm::length(glm::vec3(item->world[0]));
            const float r = glow->size * 1.5f * scale;
            const glm::vec3 centre(item->world[3]);
            const float s[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
            QuadVertex q[4];
            for (int k = 0; k < 4; ++k)
                q[k] = Vertex(centre + right * (s[k][0] * r) + up * (s[k][1] * r), 0, 0, s[k][0],
                              s[k][1], 1, 1, 0, 2, glow->color);
            AddQuad(q, kWorld, kAdditive, true, noClip);
        }
    }

    // Lines as thin quads in clip space, keeping their depth.
    for (const LineSet* set : lineSets) {
        const float half = std::max(set->width, 1.0f) * 0.5f;
        for (const LineSet::Line& line : set->lines) {
            const glm::vec4 c0 = viewProj * glm::vec4(line.from.x, line.from.y, line.from.z, 1.0f);
            const glm::vec4 c1 = viewProj * glm::vec4(line.to.x, line.to.y, line.to.z, 1.0f);
            if (c0.w <= 0.0f || c1.w <= 0.0f) continue;
            const glm::vec3 n0 = glm::vec3(c0) / c0.w, n1 = glm::vec3(c1) / c1.w;
            glm::vec2 dir = (glm::vec2(n1) - glm::vec2(n0)) * screen * 0.5f;
            const float len = glm::length(dir);
            if (len < 1e-4f) continue;
            dir /= len;
            const glm::vec2 offset = glm::vec2(-dir.y, dir.x) * half / (screen * 0.5f);
            QuadVertex q[4] = {
                Vertex(n0 + glm::vec3(offset, 0), 0, 0, 0, 0, 0, 0, 0, 0, line.color),
                Vertex(n1 + glm::vec3(offset, 0), 0, 0, 0, 0, 0, 0, 0, 0, line.color),
                Vertex(n1 - glm::vec3(offset, 0), 0, 0, 0, 0, 0, 0, 0, 0, line.color),
                Vertex(n0 - glm::vec3(offset, 0), 0, 0, 0, 0, 0, 0, 0, 0, line.color),
            };
            AddQuad(q, kNdc, kAlpha, true, noClip);
        }
    }
}

void GlRenderer::AddEmissionGlyph(const WorldItem& item, const glm::mat4& viewProj,
                                  glm::vec2 screen) {
    const auto* renderer = static_cast<const MeshRenderer*>(item.behaviour);
    if (renderer->mesh != "quad" || !renderer->sharedMaterial) return;
    const Material& m = *renderer->sharedMaterial;
    if (m.emissionMap.empty() || m.emissionColor.a <= 0.0f) return;
    const glm::vec2 a = ToPixels(viewProj, glm::vec3(item.world * glm::vec4(0, 0, 0, 1)), screen);
    const glm::vec2 b = ToPixels(viewProj, glm::vec3(item.world * glm::vec4(0, 1, 0, 1)), screen);
    const float pixelsPerUnit = glm::length(b - a);
    if (pixelsPerUnit < 0.5f) return;  // edge-on or too small to see
    // Slightly in front of the quad, so the glyph never fights it for depth.
    const glm::mat4 front = glm::translate(item.world, glm::vec3(0.0f, 0.0f, -0.001f));
    ColorRGBA color = m.emissionColor;
    color.a = 1.0f;
    AddFittedText(m.emissionMap, front, {1.0f, 1.0f}, pixelsPerUnit, false, color, kWorld, true,
                  Clip{}, false);
}

void GlRenderer::AddMesh(const WorldItem& item) {
    const auto* renderer = static_cast<const MeshRenderer*>(item.behaviour);
    Command c;
    c.isMesh = true;
    c.mesh = meshes_->Find(renderer->mesh);
    c.modelView = building_.view * item.world;
    if (std::abs(glm::determinant(glm::mat3(c.modelView))) < 1e-12f) return;  // scaled to nothing
    static const Material kDefault;
    const Material& m = renderer->sharedMaterial ? *renderer->sharedMaterial : kDefault;
    c.color = m.color;
    c.emission = m.emissionColor;
    c.srcBlend = m.srcBlend;
    c.dstBlend = m.dstBlend;
    c.zWrite = m.zWrite;
    c.shine = m.GetFloat("_Shine");
    c.castsShadow = m.GetFloat("_CastShadow") > 0.0f;
    if (item.opaque) {
        c.srcBlend = Material::kBlendOne;
        c.dstBlend = Material::kBlendZero;
    }
    building_.commands.push_back(c);
}

void GlRenderer::AddQuad(const QuadVertex corners[4], int space, int blend, bool depthTest,
                         const Clip& clip) {
    const int first = static_cast<int>(building_.vertices.size());
    for (int k : {0, 1, 2, 0, 2, 3}) building_.vertices.push_back(corners[k]);
    if (!building_.commands.empty()) {
        Command& last = building_.commands.back();
        if (!last.isMesh && last.space == space && last.blend == blend &&
            last.depthTest == depthTest && last.scissor == clip.on &&
            (!clip.on ||
             (last.sx == clip.x && last.sy == clip.y && last.sw == clip.w && last.sh == clip.h)) &&
            last.first + last.count == first) {
            last.count += 6;
            return;
        }
    }
    Command c;
    c.first = first;
    c.count = 6;
    c.space = space;
    c.blend = blend;
    c.depthTest = depthTest;
    c.scissor = clip.on;
    c.sx = clip.x;
    c.sy = clip.y;
    c.sw = clip.w;
    c.sh = clip.h;
    building_.commands.push_back(c);
}

void GlRenderer::AddFittedText(const std::string& text, const glm::mat4& toOutput, Vec2 boxSize,
                               float pixelsPerUnit, bool yDown, ColorRGBA color, int space,
                               bool depthTest, const Clip& clip, bool snap) {
    // The ink's bounds in font-size units, y up from the baseline.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f, pen = 0.0f;
    uint32_t previous = 0;
    std::vector<std::pair<uint32_t, float>> glyphs;
    for (size_t i = 0; i < text.size();) {
        const uint32_t cp = SdlTextMeasurer::NextCodepoint(text, i);
        pen += fonts_.Kerning(previous, cp, false);
        const auto& g = fonts_.Glyph(cp, false);
        if (g.maxX > g.minX && g.maxY > g.minY) {
            minX = std::min(minX, pen + g.minX);
            maxX = std::max(maxX, pen + g.maxX);
            minY = std::min(minY, g.minY);
            maxY = std::max(maxY, g.maxY);
        }
        glyphs.emplace_back(cp, pen);
        pen += g.advance;
        previous = cp;
    }
    if (maxX <= minX || maxY <= minY || boxSize.x <= 0.0f || boxSize.y <= 0.0f) return;
    const float scale = std::min(boxSize.x / (maxX - minX), boxSize.y / (maxY - minY));
    const int pixelSize = PixelSizeFor(scale * pixelsPerUnit);
    const float cx = (minX + maxX) * 0.5f, cy = (minY + maxY) * 0.5f;
    const float ySign = yDown ? -1.0f : 1.0f;
    const float inv = 1.0f / static_cast<float>(pixelSize);
    for (const auto& [cp, x] : glyphs) {
        const GlyphAtlas::Entry* e = atlas_->Find(cp, pixelSize, false);
        if (!e || e->width == 0) continue;
        const float x0 = x + static_cast<float>(e->left) * inv;
        const float x1 = x0 + static_cast<float>(e->width) * inv;
        const float y0 = static_cast<float>(e->top) * inv;
        const float y1 = y0 - static_cast<float>(e->height) * inv;
        const float xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1};
        const float us[4] = {e->u0, e->u1, e->u1, e->u0}, vs[4] = {e->v0, e->v0, e->v1, e->v1};
        QuadVertex q[4];
        for (int k = 0; k < 4; ++k) {
            glm::vec4 p =
                toOutput * glm::vec4((xs[k] - cx) * scale, (ys[k] - cy) * scale * ySign, 0, 1);
            if (snap) {
                p.x = std::round(p.x);
                p.y = std::round(p.y);
            }
            q[k] = Vertex(glm::vec3(p), us[k], vs[k], 0, 0, 0, 0, 0, 1, color);
        }
        AddQuad(q, space, kAlpha, depthTest, clip);
    }
}

void GlRenderer::BuildUi(const Scene& scene) {
    const int height = building_.height;
    for (const Canvas* canvas : Canvas::InDrawOrder(scene)) {
        for (const Graphic* graphic : canvas->GraphicsInDrawOrder()) {
            if (!graphic->rectTransform()) continue;
            Clip clip;
            if (auto rect = graphic->ClipRect()) {
                clip.on = true;
                clip.x = static_cast<int>(std::floor(rect->x));
                clip.w = static_cast<int>(std::ceil(rect->Right())) - clip.x;
                const int top = static_cast<int>(std::floor(rect->y));
                const int bottom = static_cast<int>(std::ceil(rect->Bottom()));
                clip.y = height - bottom;  // GL counts rows from the bottom
                clip.h = bottom - top;
                if (clip.w <= 0 || clip.h <= 0) continue;
            }
            if (auto* label = dynamic_cast<const Label*>(graphic))
                AddLabel(*label, clip);
            else if (auto* image = dynamic_cast<const Image*>(graphic))
                AddImage(*image, clip);
        }
    }
}

void GlRenderer::AddImage(const Image& image, const Clip& clip) {
    const ColorRGBA color = image.DrawColor();
    if (color.a <= 0.0f) return;
    const RectTransform& rt = *image.rectTransform();
    const Rect r = rt.ScreenRect();
    if (r.width <= 0.0f || r.height <= 0.0f) return;
    if (!image.sprite.empty()) {
        const glm::mat4 toScreen =
            glm::translate(glm::mat4(1.0f), glm::vec3(r.Center().x, r.Center().y, 0));
        AddFittedText(image.sprite, toScreen, {r.width, r.height}, 1.0f, true, color, kScreen,
                      false, clip, false);
        return;
    }
    const Vec2 scale = rt.ScreenScale();
    const float radius = std::clamp(image.cornerRadius * std::min(scale.x, scale.y), 0.0f,
                                    std::min(r.width, r.height) * 0.5f);
    const float hx = r.width * 0.5f, hy = r.height * 0.5f;
    const glm::vec2 c(r.Center().x, r.Center().y);
    const float s[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    QuadVertex q[4];
    for (int k = 0; k < 4; ++k)
        q[k] = Vertex(glm::vec3(c.x + s[k][0] * hx, c.y + s[k][1] * hy, 0), 0, 0, s[k][0] * hx,
                      s[k][1] * hy, hx, hy, radius, 0, color);
    AddQuad(q, kScreen, kAlpha, false, clip);
}

void GlRenderer::AddLabel(const Label& label, const Clip& clip) {
    const ColorRGBA color = label.DrawColor();
    if (color.a <= 0.0f || label.DisplayText().empty()) return;
    const float px = label.ScreenFontSize();
    if (px < 1.0f) return;
    const Vec2 scale = label.rectTransform()->ScreenScale();
    const float stretch = scale.y > 0.0f ? scale.x / scale.y : 1.0f;
    const bool bold = label.bold;
    const int pixelSize = PixelSizeFor(px);
    const float drawScale = px / static_cast<float>(pixelSize);  // raster pixels to screen pixels
    const float ascent = fonts_.Ascent(bold), descent = fonts_.Descent(bold);
    const std::string& text = label.DisplayText();
    for (const TextLine& line : label.Lines()) {
        const float baseline = std::round(
            line.rect.y + (line.rect.height - (ascent - descent) * px) * 0.5f + ascent * px);
        const float left = std::round(line.rect.x);
        float pen = 0.0f;  // font-size units
        uint32_t previous = 0;
        const std::string_view run(text.data() + line.begin, line.end - line.begin);
        for (size_t i = 0; i < run.size();) {
            const uint32_t cp = SdlTextMeasurer::NextCodepoint(run, i);
            pen += fonts_.Kerning(previous, cp, bold);
            previous = cp;
            const float advance = fonts_.Glyph(cp, bold).advance;
            const GlyphAtlas::Entry* e = atlas_->Find(cp, pixelSize, bold);
            if (e && e->width > 0) {
                const float x0 =
                    std::round(left + pen * px * stretch + static_cast<float>(e->left) * drawScale);
                const float y0 = std::round(baseline - static_cast<float>(e->top) * drawScale);
                const float x1 = x0 + static_cast<float>(e->width) * drawScale * stretch;
                const float y1 = y0 + static_cast<float>(e->height) * drawScale;
                QuadVertex q[4] = {
                    Vertex({x0, y0, 0}, e->u0, e->v0, 0, 0, 0, 0, 0, 1, color),
                    Vertex({x1, y0, 0}, e->u1, e->v0, 0, 0, 0, 0, 0, 1, color),
                    Vertex({x1, y1, 0}, e->u1, e->v1, 0, 0, 0, 0, 0, 1, color),
                    Vertex({x0, y1, 0}, e->u0, e->v1, 0, 0, 0, 0, 0, 1, color),
                };
                AddQuad(q, kScreen, kAlpha, false, clip);
            }
            pen += advance;
        }
    }
}

void GlRenderer::ReleaseTargets() {
    for (unsigned* fbo : {&msFbo_, &frameFbo_})
        if (*fbo) glDeleteFramebuffers(1, fbo), *fbo = 0;
    for (unsigned* rb : {&msColor_, &msDepth_, &frameColor_, &frameDepth_})
        if (*rb) glDeleteRenderbuffers(1, rb), *rb = 0;
    targetWidth_ = targetHeight_ = 0;
}

void GlRenderer::EnsureTargets(int width, int height) {
    if (width == targetWidth_ && height == targetHeight_ && frameFbo_) return;
    ReleaseTargets();
    auto storage = [&](unsigned& rb, int samples, GLenum format) {
        glGenRenderbuffers(1, &rb);
        glBindRenderbuffer(GL_RENDERBUFFER, rb);
        if (samples > 0)
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
        else
            glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    };
    glGenFramebuffers(1, &frameFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, frameFbo_);
    storage(frameColor_, 0, GL_RGBA8);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, frameColor_);
    if (samples_ == 0) {
        storage(frameDepth_, 0, GL_DEPTH_COMPONENT24);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  frameDepth_);
    } else {
        glGenFramebuffers(1, &msFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, msFbo_);
        storage(msColor_, samples_, GL_RGBA8);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor_);
        storage(msDepth_, samples_, GL_DEPTH_COMPONENT24);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            // No multisampling after all: draw straight into the frame.
            glDeleteFramebuffers(1, &msFbo_);
            glDeleteRenderbuffers(1, &msColor_);
            glDeleteRenderbuffers(1, &msDepth_);
            msFbo_ = msColor_ = msDepth_ = 0;
            samples_ = 0;
            glBindFramebuffer(GL_FRAMEBUFFER, frameFbo_);
            storage(frameDepth_, 0, GL_DEPTH_COMPONENT24);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                      frameDepth_);
        }
    }
    targetWidth_ = width;
    targetHeight_ = height;
}

std::optional<Rect> GlRenderer::Damage() const {
    if (!hasFrame_ || invalidated_) return std::nullopt;
    return DrawList::Damage(building_, drawn_,
                            [this](const Command& c, const glm::mat4& inverseView,
                                   const glm::mat4& viewProj, glm::vec2 size, glm::vec2& lo,
                                   glm::vec2& hi) {
                                return GlMeshDamage::Add(meshes_->Get(c.mesh),
                                                         inverseView * c.modelView, viewProj,
                                                         size, c.castsShadow, lo, hi);
                            });
}

void GlRenderer::Draw() {
    const Frame& f = building_;
    if (f.width <= 0 || f.height <= 0) return;
    if (toWindow_) {
        targetWidth_ = f.width;
        targetHeight_ = f.height;
    } else {
        EnsureTargets(f.width, f.height);
    }
    // Redraw only what changed when only some quads did (a piece sliding over the board):
    // the offscreen frame, or the window's kept back buffer, holds the rest.
    const std::optional<Rect> damage = Damage();
    lastDamage_ = damage;
    atlas_->Upload();
    const bool lit = lit_ && !f.ortho;
    if (lit) DrawShadows(f);
    glBindFramebuffer(GL_FRAMEBUFFER, toWindow_ ? 0 : msFbo_ ? msFbo_ : frameFbo_);
    glViewport(0, 0, f.width, f.height);
    glDisable(GL_CULL_FACE);
    glDepthFunc(GL_LEQUAL);
    GlState& state = state_;
    state.Forget();
    // Every pass draws inside the damaged part only, when the frame redraws a part.
    const auto clipTo = [&](std::optional<GlState::Box> box) -> std::optional<GlState::Box> {
        if (!damage) return box;
        const GlState::Box d{static_cast<int>(damage->x), static_cast<int>(damage->y),
                             static_cast<int>(damage->width), static_cast<int>(damage->height)};
        if (!box) return d;
        const int l = std::max(box->x, d.x), b = std::max(box->y, d.y);
        const int r = std::min(box->x + box->w, d.x + d.w), t = std::min(box->y + box->h, d.y + d.h);
        return GlState::Box{l, b, std::max(0, r - l), std::max(0, t - b)};
    };
    state.Scissor(clipTo(std::nullopt));
    state.DepthWrite(true);
    glClearColor(f.clear.r, f.clear.g, f.clear.b, 1.0f);
    // Depth is cleared only for a frame that uses it (the intro and the menus do not).
    const bool usesDepth = std::any_of(f.commands.begin(), f.commands.end(),
                                       [](const Command& c) { return c.isMesh || c.depthTest; });
    glClear(GL_COLOR_BUFFER_BIT | (usesDepth ? GL_DEPTH_BUFFER_BIT : 0));

    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(f.vertices.size() * sizeof(QuadVertex)),
                 f.vertices.data(), GL_STREAM_DRAW);

    const glm::mat4 screen = glm::ortho(0.0f, static_cast<float>(f.width),
                                        static_cast<float>(f.height), 0.0f, -1.0f, 1.0f);
    const glm::mat4 world = f.proj * f.view;
    const glm::mat4 identity(1.0f);
    stats_ = {};
    enum Pass { kNone, kLitPass, kFlatPass, kQuadPass } pass = kNone;
    for (const Command& c : f.commands) {
        ++stats_.drawCalls;
        if (c.isMesh && lit) {
            // The lit meshes with their shadows. Redrawing a part: a mesh wholly outside it
            // has nothing to add.
            if (damage && GlMeshDamage::Outside(meshes_->Get(c.mesh), c.modelView, f.proj,
                                                glm::vec2(f.width, f.height), *damage))
                continue;
            if (pass != kLitPass) {
                lit_->Begin(state, f.view, f.proj, f.clear);
                state.Scissor(clipTo(std::nullopt));
                state.DepthTest(true);
                pass = kLitPass;
            }
            state.Blend(BlendFactor(c.srcBlend), BlendFactor(c.dstBlend), GL_ONE,
                        GL_ONE_MINUS_SRC_ALPHA);
            state.DepthWrite(c.zWrite);
            lit_->Draw(state, {&meshes_->Get(c.mesh), c.modelView, c.castsShadow},
                       {c.color, c.emission, c.shine});
            ++stats_.meshes;
            continue;
        }
        if (c.isMesh) {
            // Flat meshes: the 2D board's shapes, lit by a fixed light.
            if (!EnsureMeshProgram()) continue;
            if (pass != kFlatPass) {
                state.Program(meshProgram_);
                glUniformMatrix4fv(uProj_, 1, GL_FALSE, glm::value_ptr(f.proj));
                glUniform1f(uOrtho_, f.ortho ? 1.0f : 0.0f);
                state.Scissor(clipTo(std::nullopt));
                state.DepthTest(true);
                pass = kFlatPass;
            }
            const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(c.modelView)));
            glUniformMatrix4fv(uModelView_, 1, GL_FALSE, glm::value_ptr(c.modelView));
            glUniformMatrix3fv(uNormalMatrix_, 1, GL_FALSE, glm::value_ptr(normal));
            glUniform4f(uColor_, c.color.r, c.color.g, c.color.b, c.color.a);
            glUniform3f(uEmission_, c.emission.r, c.emission.g, c.emission.b);
            state.Blend(BlendFactor(c.srcBlend), BlendFactor(c.dstBlend), GL_ONE,
                        GL_ONE_MINUS_SRC_ALPHA);
            state.DepthWrite(c.zWrite);
            const GlMeshLibrary::Mesh& mesh = meshes_->Get(c.mesh);
            state.VertexArray(mesh.vao);
            glDrawArrays(GL_TRIANGLES, 0, mesh.vertexCount);
            ++stats_.meshes;
            continue;
        }
        // Quads and text.
        if (pass != kQuadPass) {
            state.Program(quadProgram_);
            glUniform1i(uQuadAtlas_, 0);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, atlas_->Texture());
            state.VertexArray(quadVao_);
            pass = kQuadPass;
        }
        const glm::mat4& m = c.space == kWorld ? world : c.space == kScreen ? screen : identity;
        glUniformMatrix4fv(uQuadMatrix_, 1, GL_FALSE, glm::value_ptr(m));
        if (c.blend == kAdditive)
            state.Blend(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else
            state.Blend(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        state.DepthTest(c.depthTest);
        state.DepthWrite(false);
        state.Scissor(clipTo(c.scissor ? std::optional(GlState::Box{c.sx, c.sy, c.sw, c.sh})
                                       : std::nullopt));
        glDrawArrays(GL_TRIANGLES, c.first, c.count);
        stats_.quads += static_cast<size_t>(c.count / 6);
    }
    state.VertexArray(0);
    state.Scissor(std::nullopt);
    state.DepthWrite(true);

    if (msFbo_) {
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frameFbo_);
        glBlitFramebuffer(0, 0, f.width, f.height, 0, 0, f.width, f.height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    stats_.glyphs = atlas_->GlyphCount();
    stats_.shadowRedraws = lit_ ? lit_->ShadowRedraws() : 0;
    std::swap(drawn_, building_);
    hasFrame_ = true;
    invalidated_ = false;
}

void GlRenderer::Present() {
    if (!hasFrame_ || toWindow_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frameFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, targetWidth_, targetHeight_, 0, 0, targetWidth_, targetHeight_,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool GlRenderer::ReadPixels(std::vector<uint8_t>& rgb, int& width, int& height) {
    if (!hasFrame_) return false;
    width = targetWidth_;
    height = targetHeight_;
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, toWindow_ ? 0 : frameFbo_);
    if (toWindow_) glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    rgb.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    for (int y = 0; y < height; ++y) {
        const uint8_t* src =
            rgba.data() + static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) * 4;
        uint8_t* dst = rgb.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 3;
        for (int x = 0; x < width; ++x) {
            dst[x * 3 + 0] = src[x * 4 + 0];
            dst[x * 3 + 1] = src[x * 4 + 1];
            dst[x * 3 + 2] = src[x * 4 + 2];
        }
    }
    return glGetError() == GL_NO_ERROR;
}
