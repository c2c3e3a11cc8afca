#include "screens/settings/BoardCover.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "screens/settings/SettingsMenu.h"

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
    const std::vector<Rect> tiles = shown && tileRects ? tileRects() : std::vector<Rect>{};
    const Vec2 unit = cover->PixelsPerUnit();
    // Decided while the card opens and kept while it fades out, so the board does not show
    // through a closing card. A card over the bare corner of an L-shaped board cuts nothing.
    if (cardGroup->interactable || !shown) {
        const Rect c = card->ScreenRect();
        covering_ = unit.x > 0.0f && unit.y > 0.0f &&
                    std::any_of(tiles.begin(), tiles.end(),
                                [&c](const Rect& t) { return Overlap(c, t); });
    }
    if (covering_ && !tiles.empty()) {
        float left = tiles[0].x, top = tiles[0].y, right = tiles[0].Right(),
              bottom = tiles[0].Bottom();
        for (const Rect& t : tiles) {
            left = std::min(left, t.x);
            top = std::min(top, t.y);
            right = std::max(right, t.Right());
            bottom = std::max(bottom, t.Bottom());
        }
        cover->anchoredPosition = {left / unit.x - margin, top / unit.y - margin};
        cover->sizeDelta = {(right - left) / unit.x + 2.0f * margin,
                            (bottom - top) / unit.y + 2.0f * margin};
    }
    coverGroup->alpha = covering_ ? cardGroup->alpha : 0.0f;
    coverGroup->interactable = false;
    // A press on the cover is a press outside the card: it closes the menu, never the board's.
    coverGroup->blocksRaycasts = covering_ && cardGroup->blocksRaycasts;
    if (menu != nullptr) menu->SetCoversBoard(covering_ && menu->IsOpen());
}
