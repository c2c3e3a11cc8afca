/*
 * Measures the box around a label's laid-out lines and tells whether that box is currently
 * visible.
 */
#include "ui/TextInk.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"

Rect InkOf(const Label& label) {
    const auto lines = label.Lines();
    if (lines.empty()) return {};
    // Seeded from the first line, not zero, so the origin never stretches the box: lines spanning
    // 10–50 and 20–80 give left 10, width 70.
    float left = lines.front().rect.x, top = lines.front().rect.y;
    float right = lines.front().rect.Right(), bottom = lines.front().rect.Bottom();
    for (const TextLine& l : lines) {
        left = std::min(left, l.rect.x);
        top = std::min(top, l.rect.y);
        right = std::max(right, l.rect.Right());
        bottom = std::max(bottom, l.rect.Bottom());
    }
    return {left, top, right - left, bottom - top};
}

bool InkShown(const Label& label) {
    if (!label.gameObject().ActiveInHierarchy()) return false;
    // Uses the combined alpha, so a faded-out parent group counts too.
    if (CanvasGroup::Combined(label.gameObject()).alpha <= 0.0f) return false;
    const Rect ink = InkOf(label);
    return ink.width > 0.0f && ink.height > 0.0f;
}
