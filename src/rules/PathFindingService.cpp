/*
 * Fills the shared grid from a flat list and passes route questions to the solver, which searches
 * the grid last built, so CreateGrid comes first.
 */
#include "rules/PathFindingService.h"

#include <stdexcept>
#include <string>

PathFindingService& PathFindingService::Instance() {
    static PathFindingService instance;
    return instance;
}

void PathFindingService::CreateGrid(int width, int height, const std::vector<bool>& walkable) {
    // Signs are tested first: converted to size_t, -1 x -1 would multiply to 1 and match a list of
    // one cell.
    if (width < 0 || height < 0 ||
        walkable.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        throw std::runtime_error("Walkability list of " + std::to_string(walkable.size()) +
                                 " cells does not fit a " + std::to_string(width) + " x " +
                                 std::to_string(height) + " grid");
    }
    CreateGrid(width, height, [&](int x, int y) {
        return static_cast<bool>(walkable[static_cast<size_t>(x + width * y)]);
    });
}

bool PathFindingService::HasPath(Vec2 from, Vec2 to) {
    return solver.Search(from, to);
}

std::vector<Vec2> PathFindingService::GetPath(Vec2 from, Vec2 to) {
    std::vector<Vec2> route;
    solver.Search(from, to, &route);
    return route;
}
