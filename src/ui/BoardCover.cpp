#include "ui/BoardCover.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/SettingsMenu.h"

namespace {

bool Overlap(const Rect& a, const Rect& b) {
    // A sliver of a few pixels under the card's rounded edge hides nothing of a square.
    constexpr float kSlack = 4.0f;
    return a.x + kSlack < b.x + b.width && b.x + kSlack < a.x + a.width &&
           a.y + kSlack < b.y + b.height && b.y + kSlack < a.y + a.height;
}

}  // namespace

void BoardCover::Update() {
    if (card == nullptr || cardGroup == nullptr || cover == nullptr || coverGroup == nullptr)
        return;
    const bool shown = cardGroup->alpha > 0.0f && card->gameObject().ActiveInHierarchy();
    const std::optional<Rect> board = shown && boardRect ? boardRect() : std::nullopt;
    const Vec2 unit = cover->PixelsPerUnit();
    // Decided while the card opens and stays put while it fades out, so the board does not
    // show through a closing card.
    if (cardGroup->interactable || !shown)
        covering_ = board.has_value() && unit.x > 0.0f && unit.y > 0.0f &&
                    Overlap(card->ScreenRect(), *board);
    if (covering_ && board) {
        cover->anchoredPosition = {board->x / unit.x - margin, board->y / unit.y - margin};
        cover->sizeDelta = {board->width / unit.x + 2.0f * margin,
                            board->height / unit.y + 2.0f * margin};
    }
    coverGroup->alpha = covering_ ? cardGroup->alpha : 0.0f;
    coverGroup->interactable = false;
    // A press on the cover is a press outside the card: it closes the menu, never the board's.
    coverGroup->blocksRaycasts = covering_ && cardGroup->blocksRaycasts;
    if (menu != nullptr) menu->SetCoversBoard(covering_ && menu->IsOpen());
}
