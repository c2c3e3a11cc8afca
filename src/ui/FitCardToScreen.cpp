/*
 * Each frame works out the free span between the upper and lower limits in layout units, sizes the
 * card to it, and then corrects the scrolling. Screen rectangles are in pixels, so they are
 * divided by the card's scale before they meet layout values. The reveal step runs last because it
 * compares sections with the card's new height.
 */
#include "ui/FitCardToScreen.h"

#include <algorithm>
#include <utility>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextMeasurer.h"

namespace {

bool Shown(const RectTransform* rect) {
    return rect != nullptr && rect->gameObject().ActiveInHierarchy();
}

// The screen span of a label's words (centred in its rectangle), left to right.
std::pair<float, float> WordsSpan(const Label& label) {
    // Used without a null test: the caller checks the rectangle through Shown first.
    const RectTransform* rect = label.rectTransform();
    const Rect r = rect->ScreenRect();
    const float width =
        TextMeasurer::Current().Width(label.DisplayText(), label.fontSize, label.bold) *
        rect->ScreenScale().x;
    const float centre = r.x + r.width * 0.5f;
    return {centre - width * 0.5f, centre + width * 0.5f};
}

}  // namespace

void FitCardToScreen::Update() {
    Canvas* canvas = card != nullptr ? card->GetCanvas() : nullptr;
    if (canvas == nullptr || content == nullptr) return;
    const float unit = card->PixelsPerUnit().y;  // screen pixels per layout unit
    if (unit <= 0.0f) return;
    float from = top;
    if (ceiling != nullptr && Shown(ceiling->rectTransform())) {
        const auto [left, right] = WordsSpan(*ceiling);
        const Rect c = card->ScreenRect();
        // Compares the words' span, not the label's rectangle, so a wide label with short text
        // beside the card does not push it down.
        if (left < c.x + c.width && right > c.x)
            from = std::max(from, ceiling->rectTransform()->ScreenRect().Bottom() / unit + margin);
    }
    float to = canvas->Size().y - margin;
    if (Shown(floor)) to = std::min(to, floor->ScreenRect().y / unit - margin);
    // With 700 units of room, rows of 500 give a card of 500 and rows of 900 give 700. With only
    // 100 of room the minimum of 240 wins, and the card then passes its lower limit.
    const float height = std::max(minHeight, std::min(content->sizeDelta.y, to - from));
    if (card->anchoredPosition.y != from) card->anchoredPosition.y = from;
    if (card->sizeDelta.y != height) card->sizeDelta.y = height;
    // Rows that closed leave less to scroll.
    if (scroll != nullptr && scroll->Offset() > scroll->MaxOffset())
        scroll->SetOffset(scroll->MaxOffset());
    RevealOpenedSection();
}

void FitCardToScreen::RevealOpenedSection() {
    if (scroll == nullptr) return;
    const SceneObject& rows = content->gameObject();
    // New rows start as closed, so a section already open when first seen counts as just opened.
    open_.resize(rows.ChildCount(), false);
    for (size_t i = 0; i < rows.ChildCount(); ++i) {
        const SceneObject& row = rows.Child(i);
        const auto* group = row.GetComponent<CanvasGroup>();
        const auto* rect = row.GetComponent<RectTransform>();
        // A row without a canvas group never counts as a section.
        const bool open = group != nullptr && group->interactable && row.ActiveSelf();
        const bool opened = open && !open_[i];
        // Stored before the early exit below, so an opening is acted on for one frame and the
        // player can scroll freely afterwards.
        open_[i] = open;
        if (!opened || rect == nullptr) continue;
        // Rows lie top down from 0 (the layout's y); the one before a section is its header.
        const auto* header = i > 0 ? rows.Child(i - 1).GetComponent<RectTransform>() : rect;
        const float bottom = rect->anchoredPosition.y + rect->sizeDelta.y;
        // A section at 500 with height 300 ends at 800. With offset 0 and a card of 600 it runs
        // out of view, so the scroll moves to its header, say at 440; a section that already ends
        // in view moves nothing.
        if (bottom > scroll->Offset() + card->sizeDelta.y)
            scroll->SetOffset(header != nullptr ? header->anchoredPosition.y : 0.0f);
    }
}
