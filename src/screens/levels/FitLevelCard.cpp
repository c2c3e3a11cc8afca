/*
 * Refits the level card every frame: first the card to the screen, then the header to the card's
 * width, then the grid's scale to the room left.
 */
#include "screens/levels/FitLevelCard.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

void FitLevelCard::Update() {
    Canvas* canvas = card ? card->GetCanvas() : nullptr;
    if (!canvas || !content) return;
    const Vec2 screen = canvas->Size();
    // Below the HUD's top row, which stays in view (dimmed).
    Vec2 size{std::min(maxSize.x, screen.x - 48.0f), std::min(maxSize.y, screen.y - 260.0f)};
    // Centred a little low (anchoredPosition), it must end above the free area's bottom.
    const float unit = card->PixelsPerUnit().y;
    if (area != nullptr && unit > 0.0f) {
        const float bottom = area->ScreenRect().Bottom() / unit - margin;
        // The card grows equally both ways from its centre, so its height is at most twice the
        // space below. With screen height 1920, offset 40 and bottom 1700, that is 2 * (1700 -
        // 1000) = 1400.
        const float below = bottom - (screen.y * 0.5f + card->anchoredPosition.y);
        size.y = std::max(240.0f, std::min(size.y, 2.0f * below));
    }
    if (!(card->sizeDelta == size)) card->sizeDelta = size;
    FitHeader(size.x);
    const float room = size.x - 2.0f * sideMargin - 3.0f * barWidth;
    // A card 1032 wide leaves 1032 - 80 - 36 = 916, so the 1200 grid shrinks to about 0.76; it
    // never grows past 1.
    const float scale = std::min(1.0f, room / gridWidth);
    if (content->gameObject().LocalScale().x != scale)
        content->gameObject().SetLocalScale({scale, scale, 1.0f});
}

void FitLevelCard::FitHeader(float width) {
    if (title == nullptr || stars == nullptr || viewport == nullptr || track == nullptr) return;
    // With the default sizes the tall header applies below a width of 560 + 780 = 1340.
    const bool tall = width - 2.0f * sideRoom < titleRoom;
    const float height = tall ? tallHeader : header;
    // Title and stars: between the side buttons, or across the card under them.
    const float room = tall ? width - 2.0f * sideMargin : width - 2.0f * sideRoom;
    const float top = tall ? height - header + 30.0f : 36.0f;
    title->sizeDelta.x = room;
    title->anchoredPosition.y = top;
    stars->sizeDelta.x = room;
    stars->anchoredPosition.y = top + 76.0f;
    const Vec2 view{-2.0f * sideMargin, -(height + sideMargin)};
    if (!(viewport->sizeDelta == view)) {
        viewport->sizeDelta = view;
        // Moves the centre so the gaps come out uneven: with a header of 150, 190 is taken off and
        // the shift is 55, leaving 150 above and 40 below.
        viewport->anchoredPosition.y = (height - sideMargin) * 0.5f;
        track->sizeDelta.y = -(height + sideMargin + 20.0f);
        track->anchoredPosition.y = (height - sideMargin) * 0.5f;
    }
}
