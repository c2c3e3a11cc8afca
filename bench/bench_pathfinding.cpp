// The completion check's cost per turn: rebuild the walkability grid of a 16 x 16 board from
// its tiles, ask whether the king reaches the goal, then fetch the route. The level solver
// runs the same code for every position it explores.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "rules/PathFindingService.h"

namespace {

constexpr int kSize = 16;
constexpr int kPieces = 40;

struct BenchTile {
    Vec2 coordinates;
    bool walkable;
};

// Pieces scattered by a fixed generator, the king's and goal's corners kept clear. The king
// stands on (0, 0), which is blocked like every piece's tile.
std::vector<bool> Walkability() {
    std::vector<bool> walkable(kSize * kSize, true);
    walkable[0] = false;
    std::uint32_t seed = 12345u;
    int placed = 0;
    while (placed < kPieces) {
        seed = seed * 1664525u + 1013904223u;
        const int cell = static_cast<int>((seed >> 8) % (kSize * kSize));
        if (cell == 0 || cell == kSize * kSize - 1 || !walkable[static_cast<size_t>(cell)]) {
            continue;
        }
        walkable[static_cast<size_t>(cell)] = false;
        ++placed;
    }
    return walkable;
}

std::vector<BenchTile> Tiles(const std::vector<bool>& walkable) {
    std::vector<BenchTile> tiles;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            tiles.push_back({{static_cast<float>(x), static_cast<float>(y)},
                             walkable[static_cast<size_t>(x + kSize * y)]});
        }
    }
    return tiles;
}

const Vec2 kKing{0, 0};
const Vec2 kGoal{kSize - 1, kSize - 1};

// HasPath, then GetPath on the same grid; false (and the run marked failed) without a route.
bool AskForRoute(PathFindingService& service, benchmark::State& state, size_t& routeLength) {
    const bool found = service.HasPath(kKing, kGoal);
    benchmark::DoNotOptimize(found);
    if (!found) {
        state.SkipWithError("the board has no route");
        return false;
    }
    std::vector<Vec2> route = service.GetPath(kKing, kGoal);
    routeLength = route.size();
    benchmark::DoNotOptimize(route.data());
    return true;
}

// As the board controller does it: grid from the tile list, HasPath, then GetPath.
void BM_CompletionCheckFromTiles(benchmark::State& state) {
    const std::vector<BenchTile> tiles = Tiles(Walkability());
    PathFindingService service;
    size_t routeLength = 0;
    for (auto _ : state) {
        service.CreateGrid(
            tiles, kSize, kSize, [](const BenchTile& t) { return t.coordinates; },
            [](const BenchTile& t) { return t.walkable; });
        if (!AskForRoute(service, state, routeLength)) break;
    }
    state.counters["route_cells"] = static_cast<double>(routeLength);
}
BENCHMARK(BM_CompletionCheckFromTiles);

// The level solver's form: the grid from a walkability list.
void BM_CompletionCheckFromWalkability(benchmark::State& state) {
    const std::vector<bool> walkable = Walkability();
    PathFindingService service;
    size_t routeLength = 0;
    for (auto _ : state) {
        service.CreateGrid(kSize, kSize, walkable);
        if (!AskForRoute(service, state, routeLength)) break;
    }
}
BENCHMARK(BM_CompletionCheckFromWalkability);

// One search alone on a standing grid, with a reused route buffer.
void BM_SearchOnly(benchmark::State& state) {
    PathFindingService service;
    service.CreateGrid(kSize, kSize, Walkability());
    std::vector<Vec2> route;
    for (auto _ : state) {
        const bool found = service.solver.Search(kKing, kGoal, &route);
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(route.data());
    }
}
BENCHMARK(BM_SearchOnly);

}  // namespace
