/*
 * Resets the cells to walls and turns board coordinates into flat indices.
 */
#include "rules/PathGrid.h"

#include <cmath>
#include <stdexcept>
#include <string>

PathGrid::PathGrid(int width, int height) {
    Reset(width, height);
}

void PathGrid::Reset(int width, int height) {
    if (width < 0 || height < 0) {
        throw std::runtime_error("Path grid size must not be negative: " + std::to_string(width) +
                                 " x " + std::to_string(height));
    }
    width_ = width;
    height_ = height;
    // resize keeps old cells, so the loop below must overwrite each one.
    nodes_.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) At(IndexOf(x, y)) = MyPathNode{x, y, true};
    }
}

int PathGrid::IndexOf(Vec2 coordinates) const {
    const float x = coordinates.x, y = coordinates.y;
    // Negated comparisons also turn NaN away.
    if (!(x >= 0.0f && x < static_cast<float>(width_)) ||
        !(y >= 0.0f && y < static_cast<float>(height_))) {
        return -1;
    }
    // Runs after the range check, so the conversion to int cannot overflow; 2.5 lies between cells
    // and gives -1.
    if (std::floor(x) != x || std::floor(y) != y) return -1;
    return IndexOf(static_cast<int>(x), static_cast<int>(y));
}
