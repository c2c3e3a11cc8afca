#pragma once

#include <string>

#include "engine/core/ColorRGBA.h"
#include "engine/core/Event.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"

class Goal;
class MeshRenderer;
class Piece;
class SpriteRenderer;
struct MovableModel;

// One square of the board on screen: its coordinates, the piece on it, and its role
// (plain, goal or trigger). It places itself, shows the look of its role, reports clicks
// and slides when its block moves.
class Tile : public Behaviour {
public:
    // Template settings.
    bool enable3dMode = false;
    SpriteRenderer* tileSprite = nullptr;
    Template targetTile;  // makes an object carrying a Goal
    Template evenTile, oddTile;
    Template evenButtonTile, oddButtonTile;
    std::string movableDefault = "shape:circle";
    ColorRGBA pieceColor{0.95f, 0.92f, 0.85f, 1.0f};
    ColorRGBA activeColor{1.0f, 0.75f, 0.25f, 1.0f};
    std::string movableTopName = "MovableTop";
    std::string movableEmissiveName = "MovableEmissive";

    // A tile was clicked (not the king's, not an empty one).
    static inline Event<Tile*> OnSelect;
    // Listened to by the game flow; no tile raises it.
    static inline Event<Tile*> OnPlay;

    // State.
    Vec2 Coordinates() const { return coordinates; }
    Piece* CurrentPiece() const { return currentPiece; }
    bool Target() const { return target_; }
    bool Is3D() const { return enable3dMode; }
    bool HasMovable() const { return movableModel != nullptr; }
    MovableModel* Movable() const { return movableModel; }

    Vec2 coordinates;
    Piece* currentPiece = nullptr;
    bool isEvenTile = false;
    bool isEmpty = false;
    MovableModel* movableModel = nullptr;
    SceneObject* currentTile = nullptr;
    Goal* goalTile = nullptr;
    MeshRenderer* movableTop = nullptr;
    MeshRenderer* movableEmissive = nullptr;

    void Config(Vec2 coordinates, bool isEven, bool isTarget);
    void SetPosition();
    void SetAsGoal();
    void SetAsMovable(MovableModel* model);
    // Fires the trigger for a piece when its kind matches (or the trigger takes Any).
    bool TriggerMovable(Piece* piece);
    bool TriggerMovable();
    void SetAsEmpty(Vec2 coordinates);
    void SetColor(ColorRGBA color);
    bool IsWalkable() const;
    bool HasPiece() const { return currentPiece != nullptr; }
    bool IsEmpty() const { return isEmpty; }
    Piece* RemovePiece();
    void PlacePiece(Piece* piece);
    // Snaps the piece onto the tile.
    void MovePiece();
    // Where a piece stands on the tile, in the tile's own space.
    Vec3 PieceRestPosition() const;
    void ActivateGoal();
    // Slides the tile by a screen-axis displacement; the square changes when the slide ends.
    TweenHandle MoveBy(Vec2 position, float animationTime);
    // The click handler: the board's picking calls it for the tile under the pointer.
    void OnMouseDown();

    // Where the tile will stand once a running slide has ended (its square otherwise).
    // The history records this, so a move that slid blocks is replayed where it ended.
    Vec2 SettledCoordinates() const { return coordinates + pendingSlide_; }
    // Puts the tile on a square at once, ending any slide (undo and redo of a slide).
    void SetSquare(Vec2 square);
    // Shows the trigger's ring lit or dark as its flag says.
    void RefreshTriggerLook();

private:
    // Destroys the current look, and forgets the goal marker when it was that look.
    void DestroyLook();

    bool target_ = false;
    Vec2 pendingSlide_;
    TweenHandle slide_;
};

// A tile prints as its square.
std::string ToText(const Tile* tile);
