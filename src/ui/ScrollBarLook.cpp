/*
 * Each frame, sizes and places the thumb from the view's current offset and rects, and switches
 * the track off when there is next to nothing to scroll.
 */
#include "ui/ScrollBarLook.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

void ScrollBarLook::Update() {
    if (!view || !track || !thumb) return;
    const RectTransform* content = view->content.Get();
    const auto* viewport = view->gameObject().GetComponent<RectTransform>();
    if (!content || !viewport) return;
    const float max = view->MaxOffset();
    // Also keeps the division by max below away from zero.
    const bool shown = max > 0.5f;
    if (track->gameObject().ActiveSelf() != shown) track->gameObject().SetActive(shown);
    if (!shown) return;
    const float trackHeight = track->LocalRect().height;
    const float ratio = viewport->ScreenRect().height / content->ScreenRect().height;
    // Track 400, ratio 0.25: length 100, and halfway down the thumb sits at 150. Ratio 0.05 gives
    // 20, raised to 60.
    const float length = std::max(60.0f, trackHeight * std::clamp(ratio, 0.0f, 1.0f));
    const float progress = std::clamp(view->Offset() / max, 0.0f, 1.0f);
    thumb->sizeDelta = {barWidth, length};
    thumb->anchoredPosition = {0.0f, (trackHeight - length) * progress};
}
