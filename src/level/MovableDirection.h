#pragma once

#include <string>

#include "engine/core/Vec2.h"

// The direction a block of tiles slides out. Vectors are in screen orientation (y up):
// moving a square (x, y) by (dx, dy) gives (x + dx, y - dy).
enum class MovableDirection {
    Up = 0,
    Down = 1,
    Left = 2,
    Right = 3,
    UpLeft = 4,
    UpRight = 5,
    DownLeft = 6,
    DownRight = 7
};

// The unit vector of a direction; a value outside Up..DownRight throws std::out_of_range.
Vec2 ToVector(MovableDirection direction);

// The enum's name as the level file and the trace write it ("DownLeft").
std::string ToText(MovableDirection direction);
