#pragma once

#include <functional>
#include <memory>
#include <string>

#include "board/BoardSounds.h"
#include "board/BoardSpace.h"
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
struct PieceStyleModel;

// One square of the board on screen: its coordinates, the piece on it, and its role
// (plain, goal or trigger). It places itself, shows the look of its role, reports clicks
// and slides when its block moves.
class Tile : public Behaviour {
public:
    // Template settings. Where the board's squares lie, flat or 3D.
    std::shared_ptr<const BoardSpace> space;
    SpriteRenderer* tileSprite = nullptr;
    Template targetTile;  // makes an object carrying a Goal
    Template evenTile, oddTile;
    Template evenButtonTile, oddButtonTile;
    std::string movableDefault = "shape:circle";
    ColorRGBA pieceColor{0.95f, 0.92f, 0.85f, 1.0f};
    ColorRGBA activeColor{1.0f, 0.75f, 0.25f, 1.0f};
    std::string movableTopName = "MovableTop";
    std::string movableEmissiveName = "MovableEmissive";
    // The style of each piece code (a trigger shows its kind's icon), handed in by the
    // board before SetAsMovable.
    std::function<const PieceStyleModel*(const std::string& code)> styles;
    // Plays the trigger's press; handed in with the template.
    PlaySound sound;

    // A tile was clicked (not the king's, not an empty one).
    static inline Event<Tile*> OnSelect;
    // Listened to by the game flow; no tile raises it.
    static inline Event<Tile*> OnPlay;

    // State.
    Vec2 Coordinates() const { return coordinates; }
    Piece* CurrentPiece() const { return currentPiece; }
    bool Target() const { return target_; }
    bool HasMovable() const { return movableModel != nullptr; }
    const MovableModel* Movable() const { return movableModel; }

    Vec2 coordinates;
    Piece* currentPiece = nullptr;
    bool isEvenTile = false;
    bool isEmpty = false;
    const MovableModel* movableModel = nullptr;
    SceneObject* currentTile = nullptr;
    Goal* goalTile = nullptr;
    MeshRenderer* movableTop = nullptr;
    MeshRenderer* movableEmissive = nullptr;

    void Config(Vec2 coordinates, bool isEven, bool isTarget);
    void SetPosition();
    void SetAsGoal();
    void SetAsMovable(const MovableModel* model);
    // Fires the trigger for a piece when its kind matches (or the trigger takes Any): the
    // rules' answer, shown with the press sound and the ring flipped. The board shows the
    // match's firings with PressTrigger instead.
    bool TriggerMovable(Piece* piece);
    bool TriggerMovable();
    // A firing the match reported: the press sound, and the ring as the trigger now is.
    void PressTrigger(bool active);
    // The ring as the trigger stands, without a sound (undo, redo).
    void ShowTriggerActive(bool active);
    // Whether the ring shows the trigger's blocks slid out.
    bool TriggerActive() const { return triggerActive_; }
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
    // Slides the tile by a screen-axis displacement. The square is the new one at once: the
    // tween only shows the way there.
    TweenHandle MoveBy(Vec2 position, float animationTime);
    // Slides the tile to a board square.
    TweenHandle SlideTo(Vec2 square, float animationTime);
    // The click handler: the board's picking calls it for the tile under the pointer.
    void OnMouseDown();

    // Puts the tile on a square at once, ending any slide (undo and redo of a slide).
    void SetSquare(Vec2 square);
    // Shows the trigger's ring lit or dark as its flag says.
    void RefreshTriggerLook();

private:
    // Destroys the current look, and forgets the goal marker when it was that look.
    void DestroyLook();

    bool target_ = false;
    bool triggerActive_ = false;  // what the ring shows
    TweenHandle slide_;
};

// A tile prints as its square.
std::string ToText(const Tile* tile);
