#pragma once

// One cell of the route-search grid.
struct MyPathNode {
    int X = 0;
    int Y = 0;
    bool IsWall = true;

    bool IsWalkable() const { return !IsWall; }
    // The search may hand a context along; a cell's walkability never depends on it.
    template <class Context>
    bool IsWalkable(const Context&) const {
        return !IsWall;
    }
};
