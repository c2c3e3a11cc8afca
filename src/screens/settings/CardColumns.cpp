#include "screens/settings/CardColumns.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/FitCardToScreen.h"

namespace {

void Place(RectTransform& group, float fromX, float toX, float gapHalf, float y) {
    group.SetAnchors({fromX, 0.0f}, {toX, 0.0f});
    group.pivot = {0.5f, 0.0f};
    group.sizeDelta.x = -gapHalf;
    const float shift = fromX == 0.0f && toX == 1.0f ? 0.0f : (fromX == 0.0f ? -1.0f : 1.0f);
    group.anchoredPosition = {shift * gapHalf * 0.5f, y};
}

}  // namespace

void CardColumns::Update() {
    auto* own = gameObject().GetComponent<RectTransform>();
    Canvas* canvas = card != nullptr ? card->GetCanvas() : nullptr;
    if (own == nullptr || first == nullptr || second == nullptr || canvas == nullptr ||
        content == nullptr)
        return;
    const float a = first->sizeDelta.y, b = second->sizeDelta.y;
    // The rows' height beyond the groups: the title, the gaps and the padding.
    const float around = std::max(0.0f, content->sizeDelta.y - own->sizeDelta.y);
    const float stacked = around + a + spacing + b;
    const float wide = 2.0f * (narrow - inset) + gap + inset;
    // Side by side only where one column would scroll and two hold every row (with a long
    // section open both scroll: the narrow card then keeps the board in view), and where
    // the wide card fits across the screen.
    const bool sideBySide = fit != nullptr && stacked > fit->Room(narrow) + 0.5f &&
                            around + std::max(a, b) <= fit->Room(wide) + 0.5f &&
                            card->anchoredPosition.x + wide + 16.0f <= canvas->Size().x;
    sideBySide_ = sideBySide;
    if (sideBySide) {
        if (card->sizeDelta.x != wide) card->sizeDelta.x = wide;
        Place(*first, 0.0f, 0.5f, gap, 0.0f);
        Place(*second, 0.5f, 1.0f, gap, 0.0f);
        own->sizeDelta.y = std::max(a, b);
    } else {
        if (card->sizeDelta.x != narrow) card->sizeDelta.x = narrow;
        Place(*first, 0.0f, 1.0f, 0.0f, 0.0f);
        Place(*second, 0.0f, 1.0f, 0.0f, a + spacing);
        own->sizeDelta.y = stacked - around;
    }
}
