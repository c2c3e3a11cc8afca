/*
 * Turns a direction into its step vector, through a table indexed by the enum's number, or into
 * its name. A value outside the enum throws in the first case and becomes its number as text in
 * the second.
 */
#include "level/MovableDirection.h"

#include <array>
#include <stdexcept>

namespace {

// The order must follow the enum's values: DownLeft is 6, so entry 6 is {-1, -1}. Diagonals move a
// full square on both axes.
constexpr std::array<Vec2, 8> kVectors = {
    Vec2{0, 1},  Vec2{0, -1}, Vec2{-1, 0},  Vec2{1, 0},
    Vec2{-1, 1}, Vec2{1, 1},  Vec2{-1, -1}, Vec2{1, -1},
};

}  // namespace

Vec2 ToVector(MovableDirection direction) {
    const int value = static_cast<int>(direction);
    if (value < 0 || value >= static_cast<int>(kVectors.size()))
        throw std::out_of_range("MovableDirection " + std::to_string(value) +
                                " has no vector (0 to 7)");
    return kVectors[static_cast<size_t>(value)];
}

std::string ToText(MovableDirection direction) {
    switch (direction) {
        case MovableDirection::Up:
            return "Up";
        case MovableDirection::Down:
            return "Down";
        case MovableDirection::Left:
            return "Left";
        case MovableDirection::Right:
            return "Right";
        case MovableDirection::UpLeft:
            return "UpLeft";
        case MovableDirection::UpRight:
            return "UpRight";
        case MovableDirection::DownLeft:
            return "DownLeft";
        case MovableDirection::DownRight:
            return "DownRight";
    }
    // Only a value outside the enum gets here: 9 gives "9".
    return std::to_string(static_cast<int>(direction));
}
