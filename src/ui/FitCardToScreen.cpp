/*
 * Sizes and places a card each frame between the lowest text above it and whatever bounds it
 * below, then keeps its scroll offset in range. Update sets the card's height first and only then
 * looks for newly opened sections, because that search compares them with the visible height.
 * Screen rectangles are in pixels and are divided by PixelsPerUnit before they meet layout values.
 */
#include "ui/FitCardToScreen.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "ui/TextInk.h"

namespace {

bool Shown(const RectTransform* rect) {
    return rect != nullptr && rect->gameObject().ActiveInHierarchy();
}

}  // namespace

// A line of text pushes the card down only if its drawn words overlap the card's span
// horizontally. With 2 pixels per unit, words ending at pixel 400 give 400 / 2 + 16 = 216, which
// beats the default top of 176.
float FitCardToScreen::Top(float width) const {
    const float unit = card->PixelsPerUnit().y;
    float from = top;
    const Rect c = card->ScreenRect();
    const float cardRight = c.x + width * card->PixelsPerUnit().x;
    for (const Label* line : ceilings) {
        if (line == nullptr || !InkShown(*line)) continue;
        const Rect words = InkOf(*line);
        if (words.x < cardRight && words.Right() > c.x)
            from = std::max(from, words.Bottom() / unit + margin);
    }
    return from;
}

float FitCardToScreen::Bottom() const {
    const float unit = card->PixelsPerUnit().y;
    float to = card->GetCanvas()->Size().y - margin;
    if (Shown(floor)) to = std::min(to, floor->ScreenRect().y / unit - margin);
    return to;
}

float FitCardToScreen::Room(float width) const {
    if (card == nullptr || card->GetCanvas() == nullptr || card->PixelsPerUnit().y <= 0.0f)
        return 0.0f;
    return Bottom() - Top(width);
}

// The height follows the rows up to the room there is, but minHeight wins over both. From 176 to
// 900 there are 724 units: rows of 1000 give 724, rows of 300 give 300, rows of 100 give 240.
void FitCardToScreen::Update() {
    Canvas* canvas = card != nullptr ? card->GetCanvas() : nullptr;
    if (canvas == nullptr || content == nullptr) return;
    if (card->PixelsPerUnit().y <= 0.0f) return;  // screen pixels per layout unit
    const float from = Top(card->sizeDelta.x);
    const float to = Bottom();
    const float height = std::max(minHeight, std::min(content->sizeDelta.y, to - from));
    if (card->anchoredPosition.y != from) card->anchoredPosition.y = from;
    if (card->sizeDelta.y != height) card->sizeDelta.y = height;
    // Rows that closed leave less to scroll.
    if (scroll != nullptr && scroll->Offset() > scroll->MaxOffset())
        scroll->SetOffset(scroll->MaxOffset());
    RevealOpenedSection();
}

float FitCardToScreen::TopInContent(const RectTransform& row) const {
    // Rows lie top down from 0 in their list (the layout's y), lists likewise in theirs.
    float at = 0.0f;
    for (const SceneObject* o = &row.gameObject(); o != nullptr && o != &content->gameObject();
         o = o->Parent())
        if (const auto* r = o->GetComponent<RectTransform>()) at += r->anchoredPosition.y;
    return at;
}

void FitCardToScreen::RevealOpenedSection() {
    if (scroll == nullptr) return;
    // The rows grow over a frame or two as the groups they lie in follow: the offset waits
    // for room to scroll to.
    if (revealFrames_ > 0 && reveal_ != nullptr) {
        // The target is worked out anew on each try, since rows above may still be moving. Tries
        // end once the offset lands within half a unit of it, or after ten frames.
        const float target = TopInContent(*reveal_);
        scroll->SetOffset(target);
        revealFrames_ = std::fabs(scroll->Offset() - target) < 0.5f ? 0 : revealFrames_ - 1;
    }
    const std::vector<const SceneObject*> all =
        lists.empty() ? std::vector<const SceneObject*>{&content->gameObject()} : lists;
    open_.resize(all.size());
    for (size_t l = 0; l < all.size(); ++l) {
        const SceneObject& rows = *all[l];
        std::vector<bool>& open = open_[l];
        open.resize(rows.ChildCount(), false);
        for (size_t i = 0; i < rows.ChildCount(); ++i) {
            const SceneObject& row = rows.Child(i);
            const auto* group = row.GetComponent<CanvasGroup>();
            const auto* rect = row.GetComponent<RectTransform>();
            const bool shown = group != nullptr && group->interactable && row.ActiveSelf();
            const bool opened = shown && !open[i];
            // Remembered even when nothing is scrolled, so a section counts as opened only in the
            // frame it changes from hidden to shown.
            open[i] = shown;
            if (!opened || rect == nullptr) continue;
            // The row before a section is its header.
            const auto* header = i > 0 ? rows.Child(i - 1).GetComponent<RectTransform>() : rect;
            const float bottom = TopInContent(*rect) + rect->sizeDelta.y;
            if (bottom > scroll->Offset() + card->sizeDelta.y) {
                reveal_ = header != nullptr ? header : rect;
                revealFrames_ = 10;
                scroll->SetOffset(TopInContent(*reveal_));
            }
        }
    }
}
