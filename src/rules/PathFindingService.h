#pragma once

#include <concepts>
#include <utility>
#include <vector>

#include "engine/core/Vec2.h"
#include "rules/PathGrid.h"
#include "rules/PathfindingSolver.h"

// The walkability grid of the board and the king's route search on it. The grid is rebuilt
// before every question; buffers are reused so that rebuilding and searching stay cheap for
// the level solver, which asks this many thousand times.
class PathFindingService {
public:
    static PathFindingService& Instance();

    PathFindingService() = default;
    // The solver points at `grid`; a copy would point at the wrong one.
    PathFindingService(const PathFindingService&) = delete;
    PathFindingService& operator=(const PathFindingService&) = delete;

    PathGrid grid;
    PathfindingSolver solver;

    // A width x height grid whose cell (x, y) is walkable when isWalkable(x, y) says so.
    template <class Walkable>
    requires std::predicate<Walkable&, int, int>
    void CreateGrid(int width, int height, Walkable&& isWalkable) {
        grid.Reset(width, height);
        for (int x = 0; x < width; ++x) {
            for (int y = 0; y < height; ++y) grid[x][y].IsWall = !isWalkable(x, y);
        }
        solver.Reset(grid);
    }

    // The same from a list in layout order, cell (x, y) at x + width * y. A list of another
    // size than width * height is an error.
    void CreateGrid(int width, int height, const std::vector<bool>& walkable);

    // The grid from a list of cells of any kind, such as the board's tiles: coordinatesOf
    // gives an item's square, walkableOf whether it can be walked on. A cell without an item
    // is a wall; when several items share a cell the first decides; items outside the
    // rectangle or between squares are ignored.
    template <class Items, class CoordinatesOf, class WalkableOf>
    void CreateGrid(const Items& items, int width, int height, CoordinatesOf&& coordinatesOf,
                    WalkableOf&& walkableOf) {
        grid.Reset(width, height);
        decided_.assign(static_cast<size_t>(grid.Size()), 0);
        for (const auto& item : items) {
            const int index = grid.IndexOf(static_cast<Vec2>(coordinatesOf(item)));
            if (index < 0 || decided_[static_cast<size_t>(index)]) continue;
            decided_[static_cast<size_t>(index)] = 1;
            grid.At(index).IsWall = !walkableOf(item);
        }
        solver.Reset(grid);
    }

    // Whether the king can walk from `from` to `to`. Coordinates are truncated to cells; a
    // cell outside the grid has no route.
    bool HasPath(Vec2 from, Vec2 to);
    // The route from `from` to `to`, both included; empty when there is none.
    std::vector<Vec2> GetPath(Vec2 from, Vec2 to);

private:
    std::vector<unsigned char> decided_;
};
