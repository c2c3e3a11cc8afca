/*
 * Keeps one number between 0 and 1 and mirrors it in the anchors of two optional rectangles. Both
 * public setters go through Set, which stores the number, moves the rectangles and only then
 * raises the event, so handlers find the visuals up to date.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

bool Slider::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && !gameObject().IsBeingDestroyed() &&
           CanvasGroup::Combined(gameObject()).interactable;
}

void Slider::Set(float value, bool notify) {
    // Clamping would let NaN through, and as NaN equals nothing, the equality test below would not
    // stop it either.
    if (std::isnan(value)) return;
    value = std::clamp(value, 0.0f, 1.0f);
    if (value == value_) return;
    value_ = value;
    UpdateVisuals();
    if (notify) OnValueChanged.Raise(value_);
}

void Slider::UpdateVisuals() {
    if (auto* fill = fillRect.Get()) {
        fill->anchorMin = {0.0f, fill->anchorMin.y};
        fill->anchorMax = {value_, fill->anchorMax.y};
    }
    if (auto* handle = handleRect.Get()) {
        handle->anchorMin = {value_, handle->anchorMin.y};
        handle->anchorMax = {value_, handle->anchorMax.y};
        if (auto* knob = handle->gameObject().GetComponent<Graphic>()) knob->raycastTarget = true;
    }
}

float Slider::ValueAtScreenPoint(Vec2 screenPoint) const {
    const auto* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) return value_;
    const Rect r = rt->ScreenRect();
    // A track without width gives nothing to divide by, so a press on it keeps the present value.
    if (r.width <= 0.0f) return value_;
    return std::clamp((screenPoint.x - r.x) / r.width, 0.0f, 1.0f);
}

Vec2 Slider::ScreenPointForValue(float value) const {
    const auto* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) return {};
    const Rect r = rt->ScreenRect();
    return {r.x + r.width * std::clamp(value, 0.0f, 1.0f), r.y + r.height * 0.5f};
}
