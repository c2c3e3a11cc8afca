// The level solver's speed: the whole shipped level file, and the deepest levels one by one
// (the first search, which a level check or a first hint waits for, and the full
// exploration, which the dead-end count and the whole-level distances need), with the
// positions a second each reaches.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/core/TextAsset.h"
#include "level/FileUtils.h"
#include "level/LevelCollection.h"
#include "rules/LevelSolver.h"

namespace {

const LevelCollection& Shipped() {
    static const LevelCollection levels = FileUtils::LoadJsonFile<LevelCollection>(
        TextAsset::FromFile(std::string(KINGSWAY_SOURCE_DIR) + "/assets/levels.json"));
    return levels;
}

const LevelModel& ShippedLevel(int id) {
    for (const LevelModel& level : Shipped().levels)
        if (level.id == id) return level;
    throw std::runtime_error("no shipped level " + std::to_string(id));
}

void BM_SolveShippedFile(benchmark::State& state) {
    const LevelCollection& levels = Shipped();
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
    const LevelCollection& levels = Shipped();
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

// One deep level, to its first win: the time is the level check's and the first hint's.
void BM_FirstSearch(benchmark::State& state) {
    const LevelModel& level = ShippedLevel(static_cast<int>(state.range(0)));
    std::size_t states = 0;
    for (auto _ : state) {
        const auto result = LevelSolver::Solve(level);
        benchmark::DoNotOptimize(result.fewestMoves);
        states += result.statesExplored;
    }
    state.counters["positions/s"] =
        benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FirstSearch)
    ->Arg(43)
    ->Arg(45)
    ->Arg(52)
    ->Arg(55)
    ->Arg(62)
    ->Unit(benchmark::kMillisecond);

// One deep level, every reachable position: what the dead-end count costs.
void BM_FullExploration(benchmark::State& state) {
    const LevelModel& level = ShippedLevel(static_cast<int>(state.range(0)));
    LevelSolver::Options full;
    full.stopAtWin = false;
    std::size_t states = 0;
    for (auto _ : state) {
        const auto result = LevelSolver::Solve(level, full);
        benchmark::DoNotOptimize(result.deadEnds);
        states += result.reachable;
    }
    state.counters["positions/s"] =
        benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FullExploration)
    ->Arg(43)
    ->Arg(45)
    ->Arg(52)
    ->Arg(55)
    ->Arg(62)
    ->Unit(benchmark::kMillisecond);

// The same two searches each on a thread of its own, as a hint's worker runs one: nothing
// a thread kept from an earlier search helps it.
void BM_FreshThread(benchmark::State& state) {
    const LevelModel& level = ShippedLevel(static_cast<int>(state.range(0)));
    LevelSolver::Options options;
    options.stopAtWin = state.range(1) == 0;
    std::size_t states = 0;
    for (auto _ : state) {
        std::thread worker([&] {
            const auto result = LevelSolver::Solve(level, options);
            states += options.stopAtWin ? result.statesExplored : result.reachable;
        });
        worker.join();
    }
    state.counters["positions/s"] =
        benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FreshThread)
    ->ArgsProduct({{43, 45, 52, 55, 62}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
