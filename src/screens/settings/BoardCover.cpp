#include "screens/settings/BoardCover.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "screens/settings/SettingsMenu.h"
#include "ui/TextInk.h"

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
        covering_ =
            unit.x > 0.0f && unit.y > 0.0f &&
            std::any_of(tiles.begin(), tiles.end(), [&c](const Rect& t) { return Overlap(c, t); });
    }
    const Canvas* canvas = cover->GetCanvas();
    if (covering_ && !tiles.empty() && canvas != nullptr) {
        // From the card's top (or the board's, where that is higher) across the whole width
        // to the bottom of the screen: the board goes under a cover that reads as the
        // card's backdrop, not a dark box of the board's shape standing beside a narrow card.
        float top = card->ScreenRect().y, tilesTop = top;
        for (const Rect& t : tiles) {
            top = std::min(top, t.y - margin * unit.y);
            tilesTop = std::min(tilesTop, t.y);
        }
        // Never through a line of text: it starts under one that ends above the board, and
        // hides one that reaches down to it.
        for (const Label* line : lines) {
            if (line == nullptr || !InkShown(*line)) continue;
            const Rect words = InkOf(*line);
            if (words.y >= top || words.Bottom() <= top) continue;
            top = words.Bottom() + 2.0f <= tilesTop ? words.Bottom() + 2.0f : words.y - 4.0f;
        }
        top = std::max(top, 0.0f);
        const Vec2 screen = canvas->Size();
        cover->anchoredPosition = {0.0f, top / unit.y};
        cover->sizeDelta = {screen.x, screen.y - top / unit.y};
    }
    for (const UnderCard& line : underCard) {
        if (line.words == nullptr || line.group == nullptr) continue;
        const Rect c = card->ScreenRect(), words = InkOf(*line.words);
        const bool under = shown && c.x < words.Right() && words.x < c.Right() &&
                           c.y < words.Bottom() && words.y < c.Bottom();
        line.group->alpha = under ? 1.0f - cardGroup->alpha : 1.0f;
        line.group->interactable = false;
        line.group->blocksRaycasts = false;
    }
    coverGroup->alpha = covering_ ? cardGroup->alpha : 0.0f;
    coverGroup->interactable = false;
    // A press on the cover is a press outside the card: it closes the menu, never the board's.
    coverGroup->blocksRaycasts = covering_ && cardGroup->blocksRaycasts;
    if (menu != nullptr) menu->SetCoversBoard(covering_ && menu->IsOpen());
}
