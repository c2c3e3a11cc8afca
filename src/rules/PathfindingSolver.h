#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Vec2.h"
#include "rules/MyPathNode.h"
#include "rules/PathGrid.h"

// A* over an 8-connected PathGrid with Euclidean step costs. The king walks the route it
// returns, so among equally short routes it must always pick the same one: the neighbour
// order, the single-precision costs and the open list's own ordering below all take part in
// that choice. Buffers are kept between searches; a search allocates nothing once they have
// grown to the grid's size.
class PathfindingSolver {
public:
    PathfindingSolver() = default;
    // Searches over `grid`, which must outlive the solver (or its next Reset).
    explicit PathfindingSolver(const PathGrid& grid);
    void Reset(const PathGrid& grid);

    // Whether a route leads from the start cell to the end cell; when it does and `route` is
    // given, the route is written there, start first. `route` is cleared either way. Cells
    // outside the grid have no route.
    bool Search(int startX, int startY, int endX, int endY, std::vector<Vec2>* route = nullptr);
    // The same with board coordinates, truncated to whole cells.
    bool Search(Vec2 from, Vec2 to, std::vector<Vec2>* route = nullptr);

    static double Heuristic(const MyPathNode& a, const MyPathNode& b);
    static double NeighborDistance(const MyPathNode& a, const MyPathNode& b);

private:
    enum class Membership : std::uint8_t { None, Open, Closed };

    struct NodeState {
        double G = 0.0;
        double H = 0.0;
        double F = 0.0;
        int slot = -1;      // place in the open list
        int cameFrom = -1;  // flat index of the previous cell, -1 for none
        Membership set = Membership::None;
    };

    int Compare(int a, int b) const;
    void SwapSlots(int i, int j);
    void Push(int node);
    int Pop();
    void Update(int node);
    void BuildRoute(int end, std::vector<Vec2>& route) const;

    const PathGrid* grid_ = nullptr;
    std::vector<NodeState> state_;
    std::vector<int> open_;  // the open list: flat node indices
};
