/*
 * Turns the active objects of a scene into one frame of draw commands, the world first and the UI
 * on top. The world pass walks the object tree, gathers sortable items, and emits opaque meshes,
 * then blended items, then lines. The UI pass walks the canvases in draw order and emits quads in
 * screen pixels. Quads of both passes go through AddQuad, which joins neighbours of equal state,
 * so call order is drawing order. The helpers write through f_, which is set for the length of
 * Build, and the view matrix must be in the frame before items are collected, because sorting
 * depth comes from it.
 */
#include "engine/render/FrameBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Camera.h"
#include "engine/render/GlyphSource.h"
#include "engine/render/LineSet.h"
#include "engine/render/MeshIndex.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace {

constexpr int kSpriteQueue = 3000;
// A material that does not blend is still sorted far to near with the blended ones when its queue
// is 2500 or more.
constexpr int kOpaqueQueueLimit = 2500;
constexpr ColorRGBA kNoCameraColor{0.1f, 0.1f, 0.12f, 1.0f};

// The clamp comes before the cast, since a value above 1 would not fit in eight bits: 0.5 becomes
// 127.5 and rounds to 128, and 1.2 becomes 255.
uint8_t Channel(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

DrawList::QuadVertex Vertex(glm::vec3 p, float u, float v, float lx, float ly, float hx, float hy,
                              float radius, float kind, ColorRGBA c) {
    return {p.x,          p.y,          p.z,          u,           v, lx, ly, hx, hy, radius, kind,
            Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

// Where a world point lands on a screen of `size` pixels.
glm::vec2 ToPixels(const glm::mat4& viewProj, glm::vec3 p, glm::vec2 size) {
    glm::vec4 clip = viewProj * glm::vec4(p, 1.0f);
    if (std::abs(clip.w) < 1e-6f) return {0.0f, 0.0f};
    // Visible points run from -1 to 1 after the division, so 0 lands at half the size. Rows count
    // from the bottom, which does not matter to callers that use the distance between two points.
    return {(clip.x / clip.w + 1.0f) * 0.5f * size.x, (clip.y / clip.w + 1.0f) * 0.5f * size.y};
}

}  // namespace

// Derives from the sort key so that the comparators of DrawList take it directly. The behaviour
// pointer is borrowed from the scene, and `kind` tells which type it may be cast to.
struct FrameBuilder::WorldItem : DrawList::SortKey {
    enum Kind { kMesh, kSprite, kGlow, kLines } kind = kSprite;
    const Behaviour* behaviour = nullptr;
    glm::mat4 world{1.0f};
    bool opaque = false;
};

FrameBuilder::FrameBuilder(GlyphSource& glyphs, MeshIndex& meshes)
    : glyphs_(glyphs), meshes_(meshes) {}

int FrameBuilder::PixelSizeFor(float pixels) const {
    // Sizes are bucketed above small text, so a piece that scales in a tween reuses a few
    // rasterised sizes instead of making one per frame.
    const int px = std::max(4, static_cast<int>(std::ceil(pixels - 0.25f)));
    // Up to 48 the size is exact, and the quarter pixel taken off above keeps 20.2 at 20 while
    // 20.3 goes to 21. Larger sizes round up to a multiple of the step: 50 gives 56, 130 gives 144
    // and 300 gives 320. The result stays between 4 and 512, so bigger text is stretched from the
    // 512 raster.
    if (px <= 48) return px;
    const int step = px <= 128 ? 8 : px <= 256 ? 16 : 32;
    return std::min(512, (px + step - 1) / step * step);
}

void FrameBuilder::Build(const Scene& scene, int width, int height, Frame& out) {
    f_ = &out;
    out.width = width;
    out.height = height;
    out.vertices.clear();
    out.commands.clear();
    BuildWorld(scene);
    BuildUi(scene);
    // A plain square-cornered quad over the whole screen (a panel's backdrop) is the same as
    // a clear colour: an opaque one hides everything drawn before it, and one that is drawn
    // first blends with the clear colour alone. Folding it into the clear colour saves
    // filling every pixel once more (what a fading intro or loading panel costs on a
    // software rasteriser). The rounding differs from the blender's by at most one step of
    // 255.
    DrawList::FoldBackdrops(out);
    f_ = nullptr;
}

void FrameBuilder::CollectWorld(const SceneObject& object, const glm::mat4& parent,
                              std::vector<WorldItem>& items, size_t& sequence) {
    // An inactive object hides its whole subtree, as the children are visited from here.
    if (!object.ActiveSelf()) return;
    const glm::mat4 world = parent * object.LocalMatrix();
    for (const auto& b : object.Behaviours()) {
        if (!b->enabled()) continue;
        WorldItem item;
        item.kind = WorldItem::kSprite;
        if (auto* sprite = BehaviourCast<SpriteRenderer>(b.get())) {
            item.queue = kSpriteQueue;
            item.order = sprite->sortingOrder;
        } else if (auto* mesh = BehaviourCast<MeshRenderer>(b.get())) {
            item.kind = WorldItem::kMesh;
            if (mesh->sharedMaterial) {
                item.queue = mesh->sharedMaterial->EffectiveRenderQueue();
                item.opaque = !mesh->sharedMaterial->IsBlended() && item.queue < kOpaqueQueueLimit;
            } else {
                item.queue = Material::kGeometryQueue;
                item.opaque = true;
            }
        } else if (auto* glow = BehaviourCast<ParticleEmitter>(b.get())) {
            if (!glow->playing) continue;
            item.kind = WorldItem::kGlow;
            item.queue = kSpriteQueue;
        } else if (auto* lines = BehaviourCast<LineSet>(b.get())) {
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
        // Depth is taken at the object's origin. View space looks down -z, so the sign is turned:
        // an origin at view z -10 has depth 10, and larger means farther.
        const glm::vec4 viewPos = f_->view * world[3];
        item.depth = -viewPos.z;
        item.sequence = sequence++;
        items.push_back(item);
    }
    for (size_t i = 0; i < object.ChildCount(); ++i)
        CollectWorld(object.Child(i), world, items, sequence);
}

void FrameBuilder::BuildWorld(const Scene& scene) {
    const Camera* camera = Camera::main;
    const float w = static_cast<float>(f_->width), h = static_cast<float>(f_->height);
    // Without a usable camera the world is left out, but Build goes on to the UI, whose quads are
    // placed without these matrices.
    if (!camera || !camera->IsActiveAndEnabled()) {
        f_->clear = kNoCameraColor;
        f_->view = f_->proj = glm::mat4(1.0f);
        return;
    }
    f_->clear = camera->clearColor;
    f_->clear.a = 1.0f;
    f_->view = camera->ViewMatrix();
    f_->proj = camera->ProjectionMatrix(h > 0.0f ? w / h : 1.0f);
    f_->ortho = camera->orthographic;
    const glm::mat4 viewProj = f_->proj * f_->view;
    const glm::vec2 screen(w, h);

    std::vector<WorldItem> items;
    size_t sequence = 0;
    for (size_t i = 0; i < scene.RootCount(); ++i)
        CollectWorld(scene.Root(i), glm::mat4(1.0f), items, sequence);

    // These lists point into `items`, so nothing may be added to `items` from here on.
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
    // OpaqueBefore ignores the sequence, so the stable sort is what keeps meshes of equal queue
    // and depth in scene order.
    std::stable_sort(opaque.begin(), opaque.end(), [](const WorldItem* a, const WorldItem* b) {
        return DrawList::OpaqueBefore(*a, *b);
    });
    std::stable_sort(blended.begin(), blended.end(), [](const WorldItem* a, const WorldItem* b) {
        return DrawList::BlendedBefore(*a, *b);
    });

    for (const WorldItem* item : opaque) AddMesh(*item);
    // Emission glyphs wait until the opaque meshes are in, because they blend with what is behind
    // them. It also lets the glyphs of neighbouring items share a batch, as no mesh command comes
    // between them.
    for (const WorldItem* item : opaque) AddEmissionGlyph(*item, viewProj, screen);
    const Clip noClip;
    for (const WorldItem* item : blended) {
        if (item->kind == WorldItem::kMesh) {
            AddMesh(*item);
            // The glyph follows its own mesh at once here, so that a nearer blended item is still
            // drawn over both.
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
                // With an orthographic size of 5 the view is 10 units high, so on a screen 1000
                // pixels high an unscaled sprite gets 100 pixels per unit.
                const float pixelsPerUnit = glm::length(b - a);
                AddFittedText(sprite->sprite, item->world, sprite->size, pixelsPerUnit, false,
                              sprite->color, kWorld, true, noClip, false);
            }
        } else {
            const auto* glow = static_cast<const ParticleEmitter*>(item->behaviour);
            // A camera-facing soft disc three particle sizes across.
            const glm::mat4 inverseView = glm::inverse(f_->view);
            // The first two columns of the inverse view matrix are the camera's right and up axes
            // in the world, so the disc faces the camera however its object is turned.
            const glm::vec3 right = glm::normalize(glm::vec3(inverseView[0]));
            const glm::vec3 up = glm::normalize(glm::vec3(inverseView[1]));
            // The length of the object's x axis alone stands for its scale. With a particle size
            // of 0.2 and a scale of 2 the radius is 0.6, which makes a quad 1.2 across.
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
            // A line with an end at or behind the camera's plane is dropped whole, since dividing
            // by w would throw that end to a wrong place.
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

void FrameBuilder::AddEmissionGlyph(const WorldItem& item, const glm::mat4& viewProj,
                                  glm::vec2 screen) {
    const auto* renderer = static_cast<const MeshRenderer*>(item.behaviour);
    if (renderer->mesh != "quad" || !renderer->sharedMaterial) return;
    const Material& m = *renderer->sharedMaterial;
    // The alpha of the emission colour is a switch here: at zero or less there is no glyph, and
    // above that the glyph is drawn with alpha 1.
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

void FrameBuilder::AddMesh(const WorldItem& item) {
    const auto* renderer = static_cast<const MeshRenderer*>(item.behaviour);
    Command c;
    c.isMesh = true;
    c.mesh = meshes_.Find(renderer->mesh);
    c.modelView = f_->view * item.world;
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
    f_->commands.push_back(c);
}

void FrameBuilder::AddQuad(const QuadVertex corners[4], int space, int blend, bool depthTest,
                         const Clip& clip) {
    const int first = static_cast<int>(f_->vertices.size());
    // The two triangles share the diagonal from corner 0 to corner 2, so the corners must come in
    // order round the outline; crossed ones would make a bow tie.
    for (int k : {0, 1, 2, 0, 2, 3}) f_->vertices.push_back(corners[k]);
    if (!f_->commands.empty()) {
        Command& last = f_->commands.back();
        // Joining looks at the last command alone, because reaching further back would draw this
        // quad before something it belongs over. Two quads of equal state become one command of 12
        // vertices; a mesh or a quad with another clip rectangle between them starts a new one.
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
    f_->commands.push_back(c);
}

// Works in two passes: the first finds the bounds of the ink and the pen position of each glyph,
// the second places the quads, scaled so that the ink, not the advance, fits the box and its
// centre lands on the origin of `toOutput`. Text with no ink draws nothing.
void FrameBuilder::AddFittedText(const std::string& text, const glm::mat4& toOutput, Vec2 boxSize,
                               float pixelsPerUnit, bool yDown, ColorRGBA color, int space,
                               bool depthTest, const Clip& clip, bool snap) {
    // The ink's bounds in font-size units, y up from the baseline.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f, pen = 0.0f;
    uint32_t previous = 0;
    std::vector<std::pair<uint32_t, float>> glyphs;
    for (size_t i = 0; i < text.size();) {
        const uint32_t cp = GlyphSource::NextCodepoint(text, i);
        pen += glyphs_.Kerning(previous, cp, false);
        const auto& g = glyphs_.Glyph(cp, false);
        // Blanks move the pen but do not widen the bounds, so spaces at either end do not push the
        // visible text off centre.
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
    // The smaller ratio keeps the proportions. Ink 0.55 by 1 in a box 2 by 2 gives min(3.64, 2) =
    // 2; at 100 pixels per unit that asks for 200 pixels, which PixelSizeFor raises to 208.
    const float scale = std::min(boxSize.x / (maxX - minX), boxSize.y / (maxY - minY));
    const int pixelSize = PixelSizeFor(scale * pixelsPerUnit);
    const float cx = (minX + maxX) * 0.5f, cy = (minY + maxY) * 0.5f;
    const float ySign = yDown ? -1.0f : 1.0f;
    // Ink measures come in pixels of the raster size. Dividing by that size returns them to
    // font-size units, so picking a larger raster does not enlarge the drawn text.
    const float inv = 1.0f / static_cast<float>(pixelSize);
    for (const auto& [cp, x] : glyphs) {
        const GlyphSource::Ink* e = glyphs_.Find(cp, pixelSize, false);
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

void FrameBuilder::BuildUi(const Scene& scene) {
    const int height = f_->height;
    for (const Canvas* canvas : Canvas::InDrawOrder(scene)) {
        for (const Graphic* graphic : canvas->GraphicsInDrawOrder()) {
            if (!graphic->rectTransform()) continue;
            Clip clip;
            if (auto rect = graphic->ClipRect()) {
                clip.on = true;
                clip.x = static_cast<int>(std::floor(rect->x));
                // The clip grows outwards to whole pixels so that partly covered ones are kept:
                // 10.4 to 20.2 becomes 10 to 21, a width of 11.
                clip.w = static_cast<int>(std::ceil(rect->Right())) - clip.x;
                const int top = static_cast<int>(std::floor(rect->y));
                const int bottom = static_cast<int>(std::ceil(rect->Bottom()));
                clip.y = height - bottom;  // GL counts rows from the bottom
                clip.h = bottom - top;
                if (clip.w <= 0 || clip.h <= 0) continue;
            }
            if (auto* label = BehaviourCast<Label>(graphic))
                AddLabel(*label, clip);
            else if (auto* image = BehaviourCast<Image>(graphic))
                AddImage(*image, clip);
        }
    }
}

void FrameBuilder::AddImage(const Image& image, const Clip& clip) {
    const ColorRGBA color = image.DrawColor();
    if (color.a <= 0.0f) return;
    const RectTransform& rt = *image.rectTransform();
    const Rect r = rt.ScreenRect();
    if (r.width <= 0.0f || r.height <= 0.0f) return;
    // The rectangle is already in screen pixels, so one unit is one pixel for the fitted text, and
    // y runs down.
    if (!image.sprite.empty()) {
        const glm::mat4 toScreen =
            glm::translate(glm::mat4(1.0f), glm::vec3(r.Center().x, r.Center().y, 0));
        AddFittedText(image.sprite, toScreen, {r.width, r.height}, 1.0f, true, color, kScreen,
                      false, clip, false);
        return;
    }
    const Vec2 scale = rt.ScreenScale();
    // The smaller of the two scales sets the radius, and half the shorter side caps it, so
    // opposite corners cannot overlap: a box 100 by 40 with a scaled radius of 30 gets 20.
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

void FrameBuilder::AddLabel(const Label& label, const Clip& clip) {
    const ColorRGBA color = label.DrawColor();
    if (color.a <= 0.0f || label.DisplayText().empty()) return;
    const float px = label.ScreenFontSize();
    if (px < 1.0f) return;
    const Vec2 scale = label.rectTransform()->ScreenScale();
    const float stretch = scale.y > 0.0f ? scale.x / scale.y : 1.0f;
    const bool bold = label.bold;
    const int pixelSize = PixelSizeFor(px);
    const float drawScale = px / static_cast<float>(pixelSize);  // raster pixels to screen pixels
    // Glyphs drawn at the size they were rasterised, on whole pixels: texel for texel.
    const float kind = drawScale == 1.0f && stretch == 1.0f ? 3.0f : 1.0f;
    const float ascent = glyphs_.Ascent(bold), descent = glyphs_.Descent(bold);
    const std::string& text = label.DisplayText();
    for (const TextLine& line : label.Lines()) {
        const float baseline = std::round(
            line.rect.y + (line.rect.height - (ascent - descent) * px) * 0.5f + ascent * px);
        const float left = std::round(line.rect.x);
        float pen = 0.0f;  // font-size units
        uint32_t previous = 0;
        const std::string_view run(text.data() + line.begin, line.end - line.begin);
        for (size_t i = 0; i < run.size();) {
            const uint32_t cp = GlyphSource::NextCodepoint(run, i);
            pen += glyphs_.Kerning(previous, cp, bold);
            previous = cp;
            const float advance = glyphs_.Glyph(cp, bold).advance;
            const GlyphSource::Ink* e = glyphs_.Find(cp, pixelSize, bold);
            if (e && e->width > 0) {
                // The pen itself is not rounded, so the rounding of one glyph does not add up
                // along the line.
                const float x0 =
                    std::round(left + pen * px * stretch + static_cast<float>(e->left) * drawScale);
                const float y0 = std::round(baseline - static_cast<float>(e->top) * drawScale);
                // The far edges are measured from the rounded corner, so at a draw scale and
                // stretch of 1 the quad is exactly as large as its raster, which kind 3 relies on.
                const float x1 = x0 + static_cast<float>(e->width) * drawScale * stretch;
                const float y1 = y0 + static_cast<float>(e->height) * drawScale;
                QuadVertex q[4] = {
                    Vertex({x0, y0, 0}, e->u0, e->v0, 0, 0, 0, 0, 0, kind, color),
                    Vertex({x1, y0, 0}, e->u1, e->v0, 0, 0, 0, 0, 0, kind, color),
                    Vertex({x1, y1, 0}, e->u1, e->v1, 0, 0, 0, 0, 0, kind, color),
                    Vertex({x0, y1, 0}, e->u0, e->v1, 0, 0, 0, 0, 0, kind, color),
                };
                AddQuad(q, kScreen, kAlpha, false, clip);
            }
            pen += advance;
        }
    }
}

