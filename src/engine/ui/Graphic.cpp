/*
 * Works out how a graphic is drawn and whether a press hits it, from its own fields and its
 * ancestors. Nothing is cached: clip and group state are gathered afresh by walking up the parents
 * on each call.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

RectTransform* Graphic::rectTransform() const {
    return gameObject().GetComponent<RectTransform>();
}

ColorRGBA Graphic::DrawColor() const {
    const float groupAlpha = CanvasGroup::Combined(gameObject()).alpha;
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * groupAlpha};
}

std::optional<Rect> Graphic::ClipRect() const {
    std::optional<Rect> clip;
    for (const SceneObject* o = gameObject().Parent(); o; o = o->Parent()) {
        auto* view = o->GetComponent<ScrollView>();
        if (!view || !view->enabled()) continue;
        auto* rt = o->GetComponent<RectTransform>();
        if (!rt) continue;
        const Rect r = rt->ScreenRect();
        // Nested views narrow the clip to their overlap. Views that do not overlap leave a
        // zero-size rectangle, which differs from an empty optional, meaning no clipping.
        clip = clip ? clip->Intersect(r) : r;
    }
    return clip;
}

bool Graphic::IsHitAt(Vec2 screenPoint) const {
    if (!raycastTarget || !IsActiveAndEnabled() || gameObject().IsBeingDestroyed()) return false;
    const RectTransform* rt = rectTransform();
    if (!rt || !rt->Contains(screenPoint)) return false;
    if (auto clip = ClipRect(); clip && !clip->Contains(screenPoint)) return false;
    return CanvasGroup::Combined(gameObject()).blocksRaycasts;
}
