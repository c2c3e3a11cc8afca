/*
 * Scales layout units to the screen and lists canvases and graphics in drawing order. Both lists
 * come from a walk that visits an object before its children, so position in the tree gives the
 * order.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/ui/Graphic.h"

namespace {

void CollectCanvases(const SceneObject& object, std::vector<Canvas*>& out) {
    if (!object.ActiveSelf()) return;
    for (auto& b : object.Behaviours())
        if (auto* c = BehaviourCast<Canvas>(b.get()); c && c->enabled()) out.push_back(c);
    for (size_t i = 0; i < object.ChildCount(); ++i) CollectCanvases(object.Child(i), out);
}

// Checking each object's own flag is enough because the walk stops at the first inactive one; the
// caller has already checked the ancestors of the start.
void CollectGraphics(const SceneObject& object, const Canvas& owner, std::vector<Graphic*>& out) {
    if (!object.ActiveSelf()) return;
    // A nested canvas ends the walk here even when it is disabled.
    if (auto* c = object.GetComponent<Canvas>(); c && c != &owner) return;  // its own root
    for (auto& b : object.Behaviours())
        if (auto* g = BehaviourCast<Graphic>(b.get()); g && g->enabled()) out.push_back(g);
    for (size_t i = 0; i < object.ChildCount(); ++i) CollectGraphics(object.Child(i), owner, out);
}

}  // namespace

Vec2 Canvas::ActiveReferenceResolution() const {
    const Vec2 screen = scene().ScreenSize();
    const bool landscape = screen.x > screen.y;
    if (landscape && landscapeReferenceResolution.x > 0.0f && landscapeReferenceResolution.y > 0.0f)
        return landscapeReferenceResolution;
    return referenceResolution;
}

float Canvas::ScaleFactor() const {
    const Vec2 screen = scene().ScreenSize();
    const Vec2 ref = ActiveReferenceResolution();
    if (screen.x <= 0.0f || screen.y <= 0.0f || ref.x <= 0.0f || ref.y <= 0.0f) return 1.0f;
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logW = std::log2(screen.x / ref.x);
    const float logH = std::log2(screen.y / ref.y);
    // Blending logarithms gives a geometric mean. A 1080 x 2400 screen against 1080 x 1920 has
    // ratios 1 and 1.25, so a match of 0.5 yields about 1.118.
    return std::exp2(logW + (logH - logW) * match);
}

Vec2 Canvas::Size() const {
    const Vec2 screen = scene().ScreenSize();
    const float s = ScaleFactor();
    return {screen.x / s, screen.y / s};
}

std::vector<Canvas*> Canvas::InDrawOrder(const Scene& scene) {
    std::vector<Canvas*> out;
    for (size_t i = 0; i < scene.RootCount(); ++i) CollectCanvases(scene.Root(i), out);
    // The sort has to be stable to keep canvases of equal sortOrder in scene order.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return out;
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() const {
    std::vector<Graphic*> out;
    if (gameObject().ActiveInHierarchy()) CollectGraphics(gameObject(), *this, out);
    return out;
}
