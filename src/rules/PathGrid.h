#pragma once

#include <span>
#include <vector>

#include "engine/core/Vec2.h"
#include "rules/MyPathNode.h"

// A width x height array of cells indexed [x][y]. Stored in one block, column by column,
// and reused by Reset so that rebuilding it every turn allocates nothing once it has grown.
class PathGrid {
public:
    PathGrid() = default;
    PathGrid(int width, int height);

    // Every cell becomes a wall with its own X and Y. Negative sizes are an error.
    void Reset(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Contains(int x, int y) const { return x >= 0 && x < width_ && y >= 0 && y < height_; }

    std::span<MyPathNode> operator[](int x) {
        return {nodes_.data() + static_cast<size_t>(x) * static_cast<size_t>(height_),
                static_cast<size_t>(height_)};
    }
    std::span<const MyPathNode> operator[](int x) const {
        return {nodes_.data() + static_cast<size_t>(x) * static_cast<size_t>(height_),
                static_cast<size_t>(height_)};
    }

    // Flat index of a cell, x * height + y.
    int IndexOf(int x, int y) const { return x * height_ + y; }
    // Flat index of the cell at exactly these whole-number coordinates, or -1 when they lie
    // outside the rectangle or between cells.
    int IndexOf(Vec2 coordinates) const;

    MyPathNode& At(int index) { return nodes_[static_cast<size_t>(index)]; }
    const MyPathNode& At(int index) const { return nodes_[static_cast<size_t>(index)]; }
    int Size() const { return static_cast<int>(nodes_.size()); }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<MyPathNode> nodes_;
};
