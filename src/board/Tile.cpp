/*
 * Keeps a square's logical coordinates, its piece and its visible look in step. Config comes
 * first, because it records the parity by which SetAsMovable later picks a button look; SetAsGoal
 * and SetAsMovable then replace the object held in currentTile. In a slide the coordinates change
 * at once while a tween moves the scene object after them. A placed piece keeps no square of its
 * own but reads it back through the tile.
 */
#include "board/Tile.h"

#include <cmath>

#include "board/Goal.h"
#include "board/Piece.h"
#include "data/PieceStyleModel.h"
#include "engine/core/Log.h"
#include "engine/core/TextForm.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "level/MovableModel.h"
#include "level/PieceType.h"
#include "rules/BoardSim.h"

namespace {

// Gives null when the look lacks the part or the part lacks a renderer; SetAsMovable and
// RefreshTriggerLook then leave that part alone.
MeshRenderer* RendererOfPart(SceneObject& look, const std::string& name) {
    SceneObject* part = look.FindDescendant(name);
    if (part == nullptr) return nullptr;
    return part->GetComponent<MeshRenderer>();
}

}  // namespace

void Tile::Config(Vec2 coords, bool isEven, bool isTarget) {
    target_ = isTarget;
    isEvenTile = isEven;
    coordinates = coords;
    const Template& look = isEven ? evenTile : oddTile;
    if (look) {
        currentTile = &scene().Instantiate(look, gameObject());
        // A sprite already set by the template is kept; the new look is searched only when there
        // is none.
        if (tileSprite == nullptr)
            tileSprite = currentTile->GetComponentInChildren<SpriteRenderer>();
    }
    SetPosition();
}

void Tile::SetPosition() {
    if (space != nullptr) gameObject().SetLocalPosition(space->At(coordinates));
}

void Tile::DestroyLook() {
    if (currentTile == nullptr) return;
    // The marker dies with the look; nothing may light it afterwards.
    if (goalTile != nullptr && &goalTile->gameObject() == currentTile) goalTile = nullptr;
    currentTile->Destroy();
    currentTile = nullptr;
}

void Tile::SetAsGoal() {
    DestroyLook();
    // The sprite may have belonged to the look just destroyed, so SetColor must not reach it any
    // more.
    tileSprite = nullptr;
    if (!targetTile) return;
    SceneObject& marker = scene().Instantiate(targetTile, gameObject());
    goalTile = marker.GetComponent<Goal>();
    currentTile = &marker;
}

void Tile::SetAsMovable(const MovableModel* model) {
    // Stored before the early returns, so HasMovable also holds on a goal tile and where no button
    // look is set.
    movableModel = model;
    if (model == nullptr) return;
    triggerActive_ = false;
    // No piece ever stands on the goal, so such a trigger never fires: the goal keeps its
    // marker, which the king's arrival lights.
    if (goalTile != nullptr) return;

    DestroyLook();
    tileSprite = nullptr;
    const Template& look = isEvenTile ? evenButtonTile : oddButtonTile;
    if (!look) return;
    currentTile = &scene().Instantiate(look, gameObject());
    currentTile->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});

    // Cast to size_t, a negative kind would become a huge index, so the one upper bound check
    // covers both ends of the table.
    const auto index = static_cast<size_t>(model->targetPiece);
    const std::string code = index < PieceType::Pieces.size() ? PieceType::Pieces[index] : "";
    const PieceStyleModel* style = styles ? styles(code) : nullptr;

    movableTop = RendererOfPart(*currentTile, movableTopName);
    if (movableTop != nullptr) {
        Material& material = movableTop->GetMaterial();
        material.SetTexture("_EmissionMap", style != nullptr ? style->movableIcon : movableDefault);
        material.SetColor("_EmissionColor", pieceColor);
    }
    movableEmissive = RendererOfPart(*currentTile, movableEmissiveName);
    RefreshTriggerLook();
}

bool Tile::TriggerMovable(Piece* piece) {
    if (movableModel == nullptr) return false;
    if (!BoardSim::KindFires(movableModel->targetPiece, piece != nullptr ? piece->Code() : ""))
        return false;
    // Flips what the ring shows: from dark, the first matching piece lights it and the second
    // darkens it again.
    PressTrigger(!triggerActive_);
    return true;
}

void Tile::PressTrigger(bool active) {
    if (sound) sound(AudioTypes::SFX_TriggerPress);
    ShowTriggerActive(active);
}

void Tile::ShowTriggerActive(bool active) {
    // The flag is kept even when there is no ring to colour, so TriggerActive still answers.
    triggerActive_ = active;
    RefreshTriggerLook();
}

bool Tile::TriggerMovable() {
    return TriggerMovable(currentPiece);
}

void Tile::RefreshTriggerLook() {
    if (movableEmissive == nullptr || movableModel == nullptr) return;
    movableEmissive->GetMaterial().SetColor(
        "_EmissionColor", triggerActive_ ? activeColor : ColorRGBA::Black());
}

void Tile::SetAsEmpty(Vec2 coords) {
    coordinates = coords;
    if (tileSprite != nullptr) tileSprite->SetEnabled(false);
    // This flag, not the hidden sprite, is what makes IsWalkable false and OnMouseDown ignore the
    // tile.
    isEmpty = true;
}

void Tile::SetColor(ColorRGBA color) {
    if (tileSprite != nullptr) tileSprite->color = color;
}

bool Tile::IsWalkable() const {
    return !isEmpty && currentPiece == nullptr;
}

Piece* Tile::RemovePiece() {
    // Only the tile's pointer is cleared here: the piece's parent and its standing callback stay
    // as they are until another PlacePiece replaces them.
    Piece* piece = currentPiece;
    currentPiece = nullptr;
    return piece;
}

void Tile::PlacePiece(Piece* piece) {
    currentPiece = piece;
    if (piece == nullptr) return;
    piece->gameObject().SetParent(&gameObject(), true);
    // The piece learns where it stands from the tile that holds it, as the tile moves.
    ObjectRef<Tile> self(this);
    // Coordinates are read at each call, not copied now, so the answer follows later slides;
    // without a tile it is a default Vec2.
    piece->standing = [self] {
        const Tile* tile = self.Get();
        return tile != nullptr ? tile->coordinates : Vec2{};
    };
}

Vec3 Tile::PieceRestPosition() const {
    return space != nullptr ? space->PieceRest() : Vec3{};
}

void Tile::MovePiece() {
    if (currentPiece == nullptr) return;
    currentPiece->gameObject().SetLocalPosition(PieceRestPosition());
}

void Tile::ActivateGoal() {
    if (goalTile != nullptr) goalTile->LightUp();
}

TweenHandle Tile::MoveBy(Vec2 position, float animationTime) {
    // The offset below passes a difference of squares to At, which fits only while At is linear
    // and maps {0, 0} to the origin.
    const Vec3 from = gameObject().LocalPosition();
    // Screen axes: up the screen is a row up the board.
    const Vec3 delta = space != nullptr ? space->At({position.x, -position.y}) : Vec3{};
    // From square (2, 5), a move of {1, 1} gives (3, 4): one column right and one row up.
    coordinates.x += position.x;
    coordinates.y -= position.y;
    SceneObject* self = &gameObject();
    slide_ = scene().Tweens().Value(self, 0.0f, 1.0f, animationTime, [self, from, delta](float t) {
        self->SetLocalPosition(from + delta * t);
    });
    slide_.SetEase(Ease::InOutQuart);
    // The handle is kept so that SetSquare can end this slide.
    return slide_;
}

TweenHandle Tile::SlideTo(Vec2 square, float animationTime) {
    // Screen axes: a row further down the board is down the screen.
    return MoveBy({square.x - coordinates.x, coordinates.y - square.y}, animationTime);
}

void Tile::SetSquare(Vec2 square) {
    // Killed first, or a running slide would go on overwriting the position set below.
    slide_.Kill();
    coordinates = square;
    SetPosition();
}

void Tile::OnMouseDown() {
    Log::Info("Piece Click");
    if (isEmpty) return;
    if (currentPiece != nullptr && currentPiece->Code() == "k") return;
    if (OnSelect.HasSubscribers()) OnSelect.Raise(this);
}

std::string ToText(const Tile* tile) {
    if (tile == nullptr) return "-";
    return text::ToText(tile->Coordinates());
}
