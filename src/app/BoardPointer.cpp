#include "app/BoardPointer.h"

#include <cmath>

#include "board/Piece.h"
#include "board/Tile.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Ease.h"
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
            Reset();
            return mine;
        }
    }
    return false;
}

bool BoardPointer::Press(const PointerEvent& e) {
    PutBack();
    Tile* tile = tileUnder_(e.position);
    pressed_ = ObjectRef<Tile>(tile);
    pressedAt_ = e.position;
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
    // Whatever the release does, the carried piece lands afterwards: on the square it moved
    // to (the move snaps it there), or back on its own.
    struct Land {
        BoardPointer& self;
        ~Land() { self.PutBack(); }
    } land{*this};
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

namespace {

// How far the pointer goes before a press on a piece becomes a drag, in pixels.
constexpr float kDragSlop = 8.0f;
constexpr float kGlideTime = 0.15f;
// How high a carried 3D piece rides over the squares (its tile's units).
constexpr float kCarryHeight = 0.35f;

}  // namespace

void BoardPointer::Reset() {
    pressed_ = {};
    PutBack();
}

void BoardPointer::Follow(Vec2 pointer, const std::function<Ray(Vec2 pixel)>& rayAt,
                          bool boardOpen) {
    Tile* from = pressed_.Get();
    if (from == nullptr || !onPiece_ || !boardOpen) {
        if (carried_.Get() != nullptr && (from == nullptr || !boardOpen)) PutBack();
        return;
    }
    Piece* piece = from->CurrentPiece();
    if (piece == nullptr) return;
    if (carried_.Get() == nullptr) {
        const Vec2 d = pointer - pressedAt_;
        if (d.x * d.x + d.y * d.y < kDragSlop * kDragSlop) return;
        // Picked up as the drag begins (a finger's press waits for its release), so the
        // squares it may reach are lit while it rides.
        if (!IsSelected(from)) from->OnMouseDown();
        if (!IsSelected(from)) return;
        carried_ = ObjectRef<Piece>(piece);
        piece->Disable();  // its own collider must not hide the squares under it
    }
    // Where the pointer's ray meets the plane the piece rides in, in the tile's space.
    const Ray ray = rayAt(pointer);
    const SceneObject& tile = from->gameObject();
    const Vec3 a = tile.InverseTransformPoint(ray.origin);
    const Vec3 b = tile.InverseTransformPoint(ray.origin + ray.direction);
    const Vec3 rest = from->PieceRestPosition();
    Vec3 at;
    if (threeD_) {
        const float height = rest.y + kCarryHeight;
        const float dy = b.y - a.y;
        if (std::abs(dy) < 1e-6f) return;
        const float t = (height - a.y) / dy;
        at = a + (b - a) * t;
    } else {
        const float dz = b.z - a.z;
        const float t = std::abs(dz) < 1e-6f ? 0.0f : (rest.z - a.z) / dz;
        at = a + (b - a) * t;
        at.z = rest.z - 0.5f;  // over the other pieces
    }
    piece->gameObject().SetLocalPosition(at);
}

void BoardPointer::PutBack() {
    Piece* piece = carried_.Get();
    carried_ = {};
    if (piece == nullptr || piece->gameObject().IsBeingDestroyed()) return;
    piece->Enable();
    const Tile* tile = piece->gameObject().Parent() != nullptr
                           ? piece->gameObject().Parent()->GetComponent<Tile>()
                           : nullptr;
    if (tile == nullptr) return;
    // A short glide home: to its own square, or to the one a move has just snapped it to.
    SceneObject& object = piece->gameObject();
    const Vec3 rest = tile->PieceRestPosition();
    const Vec3 now = object.LocalPosition();
    if (now.x == rest.x && now.y == rest.y && now.z == rest.z) return;
    object.GetScene().Tweens().MoveLocal(object, rest, kGlideTime).SetEase(Ease::OutQuart);
}
