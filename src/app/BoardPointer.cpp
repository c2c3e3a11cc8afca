#include "app/BoardPointer.h"

#include "board/Piece.h"
#include "board/Tile.h"
#include "play/GameManager.h"

namespace {

bool HoldsMovablePiece(const Tile& tile) {
    const Piece* piece = tile.CurrentPiece();
    return piece != nullptr && piece->Code() != "k";
}

bool IsSelected(const Tile* tile) {
    const GameManager* game = GameManager::Instance;
    return tile != nullptr && game != nullptr && game->selectedTile.Get() == tile;
}

}  // namespace

bool BoardPointer::Handle(const PointerEvent& e) {
    switch (e.kind) {
        case PointerEvent::Kind::Press:
            return Press(e);
        case PointerEvent::Kind::Release:
            return Release(e);
        case PointerEvent::Kind::Cancel: {
            const bool mine = pressed_.Get() != nullptr;
            pressed_ = {};
            return mine;
        }
    }
    return false;
}

bool BoardPointer::Press(const PointerEvent& e) {
    Tile* tile = tileUnder_(e.position);
    pressed_ = ObjectRef<Tile>(tile);
    onPiece_ = tile != nullptr && HoldsMovablePiece(*tile);
    clickOnRelease_ = e.touch;
    if (tile == nullptr) return false;
    if (!e.touch) {
        // Pressing the piece already picked up puts it down on release, unless it is
        // dragged to a square, which moves it.
        if (onPiece_ && IsSelected(tile))
            clickOnRelease_ = true;
        else
            tile->OnMouseDown();
    }
    return onPiece_ || !threeD_;
}

bool BoardPointer::Release(const PointerEvent& e) {
    Tile* from = pressed_.Get();
    pressed_ = {};
    if (from == nullptr) return false;
    Tile* to = tileUnder_(e.position);
    if (to == from) {
        if (clickOnRelease_) from->OnMouseDown();
        return true;
    }
    if (!onPiece_) return true;  // slid off an empty square: nothing
    // A drag: pick the piece up if the press has not, then click where it was let go. A
    // square it may not reach leaves it picked up, as that click would.
    if (clickOnRelease_ && !IsSelected(from)) from->OnMouseDown();
    if (to != nullptr && IsSelected(from)) to->OnMouseDown();
    return true;
}
