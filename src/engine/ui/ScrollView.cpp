/*
 * Scrolls by moving the content's anchored position. The offset is not stored but measured from
 * the two screen rectangles, so it stays right when other code moves the content. Pixel distances
 * are converted to the content's layout units, and the setters all go through SetOffset, which
 * clamps.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace {

float UnitsPerPixel(const RectTransform& content) {
    const float ppu = content.PixelsPerUnit().y;
    return ppu != 0.0f ? 1.0f / ppu : 0.0f;
}

}  // namespace

float ScrollView::Offset() const {
    const auto* view = gameObject().GetComponent<RectTransform>();
    const RectTransform* c = content.Get();
    if (!view || !c) return 0.0f;
    return (view->ScreenRect().y - c->ScreenRect().y) * UnitsPerPixel(*c);
}

float ScrollView::MaxOffset() const {
    const auto* view = gameObject().GetComponent<RectTransform>();
    const RectTransform* c = content.Get();
    if (!view || !c) return 0.0f;
    const float overflow = c->ScreenRect().height - view->ScreenRect().height;
    return std::max(0.0f, overflow * UnitsPerPixel(*c));
}

void ScrollView::SetOffset(float offset) {
    RectTransform* c = content.Get();
    // A NaN would pass through the clamp and stick in the content's position.
    if (!c || std::isnan(offset)) return;
    const float target = std::clamp(offset, 0.0f, MaxOffset());
    // Content moves up (y down the screen is positive) as the offset grows.
    c->anchoredPosition.y -= target - Offset();
}

float ScrollView::VerticalNormalizedPosition() const {
    const float max = MaxOffset();
    // 1 is the top and 0 the bottom; content that does not overflow reports 1.
    return max > 0.0f ? 1.0f - Offset() / max : 1.0f;
}

void ScrollView::SetVerticalNormalizedPosition(float position) {
    SetOffset((1.0f - std::clamp(position, 0.0f, 1.0f)) * MaxOffset());
}

void ScrollView::ScrollIntoView(const RectTransform& child, float margin) {
    const auto* view = gameObject().GetComponent<RectTransform>();
    const RectTransform* c = content.Get();
    if (!view || !c) return;
    const float upp = UnitsPerPixel(*c);
    if (upp == 0.0f) return;
    const Rect v = view->ScreenRect();
    const Rect r = child.ScreenRect();
    // Units to pixels: at 2 pixels per unit, a margin of 10 becomes 20.
    const float m = margin / upp;
    // The top edge is tested first, so it wins when a child overflows both ends.
    if (r.y < v.y + m)
        SetOffset(Offset() - (v.y + m - r.y) * upp);
    else if (r.y + r.height > v.y + v.height - m)
        SetOffset(Offset() + (r.y + r.height - (v.y + v.height - m)) * upp);
}
