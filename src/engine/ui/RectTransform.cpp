/*
 * Resolves UI rectangles to screen placement. Resolve asks ParentFrame for the nearest ancestor's
 * frame, which resolves in turn up to a canvas or the bare screen, then applies its own anchors,
 * pivot and scale. The public queries all read the resulting Frame. Nothing is stored, so changes
 * to an ancestor show at once and each query costs a walk up the tree.
 */
#include "engine/ui/RectTransform.h"

#include <utility>

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"

namespace {

Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

}  // namespace

Rect RectTransform::Map(const Frame& f, const Rect& local) {
    Vec2 a = f.origin + Mul({local.x, local.y}, f.scale);
    Vec2 b = f.origin + Mul({local.Right(), local.Bottom()}, f.scale);
    // A negative scale mirrors the rectangle; keep it well-formed.
    if (a.x > b.x) std::swap(a.x, b.x);
    if (a.y > b.y) std::swap(a.y, b.y);
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

RectTransform::Frame RectTransform::CanvasFrame(const Canvas& canvas) {
    const float s = canvas.ScaleFactor();
    const Vec2 size = canvas.Size();
    return {{0.0f, 0.0f}, {s, s}, {0.0f, 0.0f, size.x, size.y}};
}

RectTransform::Frame RectTransform::ParentFrame(const SceneObject& object) {
    // A canvas covers the screen; objects without a rectangle between UI nodes are skipped.
    for (const SceneObject* p = object.Parent(); p; p = p->Parent()) {
        // Tested before RectTransform, because an object holding both is placed by its canvas.
        if (auto* canvas = p->GetComponent<Canvas>()) return CanvasFrame(*canvas);
        if (auto* rt = p->GetComponent<RectTransform>()) return rt->Resolve();
    }
    // Without a canvas above, one layout unit is one screen pixel.
    const Vec2 screen = object.GetScene().ScreenSize();
    return {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f, screen.x, screen.y}};
}

RectTransform::Frame RectTransform::Resolve() const {
    if (auto* canvas = gameObject().GetComponent<Canvas>()) return CanvasFrame(*canvas);
    const Frame parent = ParentFrame(gameObject());
    const Rect& pr = parent.local;
    const Vec2 aMin{pr.x + pr.width * anchorMin.x, pr.y + pr.height * anchorMin.y};
    const Vec2 aMax{pr.x + pr.width * anchorMax.x, pr.y + pr.height * anchorMax.y};
    const Vec2 size = (aMax - aMin) + sizeDelta;
    // With a parent spanning 0 to 800, anchors 0 and 1, pivot 0.5 and `sizeDelta` -20, the width
    // is 780 and the pivot lies at 400, so the rectangle covers 10 to 790.
    const Vec2 pivotAt = aMin + Mul(aMax - aMin, pivot) + anchoredPosition;
    const Vec3 s3 = gameObject().LocalScale();
    Frame f;
    // The pivot is placed with the parent's scale alone; the object's own scale enters only
    // `f.scale`, which keeps the pivot still as the object grows.
    f.origin = parent.origin + Mul(pivotAt, parent.scale);
    f.scale = Mul(parent.scale, {s3.x, s3.y});
    f.local = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    return f;
}

Rect RectTransform::LocalRect() const {
    return Resolve().local;
}

Rect RectTransform::LocalToScreen(const Rect& local) const {
    return Map(Resolve(), local);
}

Rect RectTransform::ScreenRect() const {
    const Frame f = Resolve();
    return Map(f, f.local);
}

Vec2 RectTransform::ScreenToLocal(Vec2 screenPoint) const {
    const Frame f = Resolve();
    const Vec2 d = screenPoint - f.origin;
    // A zero scale has no inverse, so that axis reports the pivot, 0, instead of dividing by zero.
    return {f.scale.x != 0.0f ? d.x / f.scale.x : 0.0f, f.scale.y != 0.0f ? d.y / f.scale.y : 0.0f};
}

Vec2 RectTransform::PixelsPerUnit() const {
    // A canvas object has no parent frame to measure in, so its own scale is used.
    if (gameObject().GetComponent<Canvas>()) return Resolve().scale;
    return ParentFrame(gameObject()).scale;
}

Vec2 RectTransform::ScreenScale() const {
    return Resolve().scale;
}

Canvas* RectTransform::GetCanvas() const {
    for (const SceneObject* o = &gameObject(); o; o = o->Parent())
        if (auto* c = o->GetComponent<Canvas>()) return c;
    return nullptr;
}
