#pragma once

#include <functional>

#include "engine/input/Input.h"
#include "engine/render/Ray.h"
#include "engine/scene/SceneObject.h"

class Piece;
class Tile;

// Turns pointer presses over the board into tile clicks. A mouse clicks a square when
// pressed; a finger taps it when lifted over the square it came down on, so a second
// finger taps nothing. A press on a piece that is carried to another square and let go
// there is a drag: the piece is picked up and that square clicked, the same two clicks a
// player would make, so the rules, sounds and trace are those of clicking. In 3D a press
// that does not land on a piece the player moves is left for the camera to turn the board.
// While a piece is dragged it rides under the pointer, picked up so its reachable squares
// are lit; let go where it does not move, it glides back to its square.
class BoardPointer {
public:
    BoardPointer(std::function<Tile*(Vec2 pixel)> tileUnder, bool threeD)
        : tileUnder_(std::move(tileUnder)), threeD_(threeD) {}

    // True when the event is the board's.
    bool Handle(const PointerEvent& e);
    // Forgets the press now down (the board was covered under it).
    void Reset();
    // Once a frame, with the pointer where it is now: a piece dragged far enough follows it.
    // `rayAt` gives the camera's ray through a pixel.
    void Follow(Vec2 pointer, const std::function<Ray(Vec2 pixel)>& rayAt, bool boardOpen);

private:
    bool Press(const PointerEvent& e);
    bool Release(const PointerEvent& e);

    std::function<Tile*(Vec2 pixel)> tileUnder_;
    bool threeD_ = false;
    ObjectRef<Tile> pressed_;      // the square the press now down came down on
    bool onPiece_ = false;         // it held a piece the player moves
    bool clickOnRelease_ = false;  // its click waits for the release (see Press)

    void PutBack();
    Vec2 pressedAt_;
    ObjectRef<Piece> carried_;  // the piece riding under the pointer
};
