// Solving the whole shipped level file: the level tool's speed, and the states per second the
// turn simulation reaches (each state: its legal moves, the moves played, the route search).
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

#include "engine/core/TextAsset.h"
#include "level/FileUtils.h"
#include "level/LevelCollection.h"
#include "rules/LevelSolver.h"

namespace {

LevelCollection Shipped() {
    return FileUtils::LoadJsonFile<LevelCollection>(
        TextAsset::FromFile(std::string(KINGSWAY_SOURCE_DIR) + "/assets/levels.json"));
}

void BM_SolveShippedFile(benchmark::State& state) {
    const LevelCollection levels = Shipped();
    std::size_t states = 0;
    for (auto _ : state) {
        for (const LevelModel& level : levels.levels) {
            const auto result = LevelSolver::Solve(level);
            benchmark::DoNotOptimize(result.fewestMoves);
            states += result.statesExplored;
        }
    }
    state.counters["levels"] = static_cast<double>(levels.levels.size());
    state.counters["states/s"] =
        benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SolveShippedFile)->Unit(benchmark::kMillisecond);

// Every reachable state of every level, as `stats` and the validator explore them.
void BM_ExploreShippedFile(benchmark::State& state) {
    const LevelCollection levels = Shipped();
    LevelSolver::Options full;
    full.stopAtWin = false;
    full.maxStates = 300'000;
    std::size_t states = 0;
    for (auto _ : state) {
        for (const LevelModel& level : levels.levels) {
            const auto result = LevelSolver::Solve(level, full);
            states += result.reachable;
        }
    }
    state.counters["states/s"] =
        benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ExploreShippedFile)->Unit(benchmark::kMillisecond);

}  // namespace
