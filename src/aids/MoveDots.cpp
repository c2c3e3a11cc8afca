/*
 * Shows dots on the empty squares the selected piece may legally move to. Update watches the
 * selection and calls Show only on a change; Show reuses a growing pool of sprites, placing as
 * many as it needs and switching off the rest.
 */
#include "aids/MoveDots.h"

#include "board/Tile.h"
#include "engine/render/SpriteRenderer.h"
#include "play/BoardManager.h"
#include "play/GameManager.h"
#include "data/FeatureSettings.h"

namespace {

// A round dot: the glyph of a filled circle.
const char* const kDot = "\xE2\x97\x8F";

}  // namespace

void MoveDots::Update() {
    const GameManager* game = gameManager.Get();
    Tile* selected = game != nullptr && game->gameplayEnabled && FeatureSettings::MoveDots()
                         ? game->selectedTile.Get()
                         : nullptr;
    // The flag is compared as well as the tile: if shown_ reads null while dots are still up, no
    // selection would look unchanged and the dots would stay.
    if (selected == shown_.Get() && (selected != nullptr) == showing_) return;
    Show(selected);
}

void MoveDots::Show(Tile* selected) {
    shown_ = ObjectRef<Tile>(selected);
    showing_ = selected != nullptr;
    size_t used = 0;
    const BoardManager* board = boardManager.Get();
    if (selected != nullptr && board != nullptr) {
        for (Tile* tile : board->tiles) {
            if (tile->HasPiece() || !GameManager::IsLegalMove(*selected, *tile)) continue;
            if (used == dots_.size()) {
                SceneObject& dot = gameObject().CreateChild("Dot");
                auto* sprite = dot.AddComponent<SpriteRenderer>();
                sprite->sprite = kDot;
                sprite->sortingOrder = 1;  // over the squares, under the pieces
                dots_.push_back(sprite);
            }
            SpriteRenderer* dot = dots_[used++];
            dot->color = color;
            dot->size = {size, size};
            // The hints sit at the root, so a rebuilt board never takes them along.
            dot->gameObject().SetLocalPosition(
                tile->gameObject().TransformPoint({0.0f, 0.0f, -0.03f}));
            dot->SetEnabled(true);
        }
    }
    // The pool never shrinks. After 8 dots, a selection with 3 moves reuses the first three and
    // switches off the other five.
    for (size_t i = used; i < dots_.size(); ++i) dots_[i]->SetEnabled(false);
}
