// The level solver's speed: the whole shipped level file, and the five deepest levels one by
// one (the first search, which a level check or a first hint waits for, and the full
// exploration, which the dead-end count and the whole-level distances need), with the
// positions a second each reaches. "Deepest" is the most positions reachable, worked out
// from the file on the first run, so the five stay the deepest whatever the file holds;
// argument 0 is the largest and the label names the level.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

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

// The ids of the five levels with the most reachable positions, the largest first.
const std::vector<int>& Deepest() {
    static const std::vector<int> ids = [] {
        LevelSolver::Options full;
        full.stopAtWin = false;
        std::vector<std::pair<std::size_t, int>> sizes;
        for (const LevelModel& level : Shipped().levels)
            sizes.push_back({LevelSolver::Solve(level, full).reachable, level.id});
        std::sort(sizes.begin(), sizes.end(), std::greater<>());
        std::vector<int> out;
        for (std::size_t i = 0; i < sizes.size() && i < 5; ++i) out.push_back(sizes[i].second);
        return out;
    }();
    return ids;
}

const LevelModel& DeepLevel(benchmark::State& state) {
    const int id = Deepest().at(static_cast<std::size_t>(state.range(0)));
    state.SetLabel("level " + std::to_string(id));
    return ShippedLevel(id);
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
    const LevelModel& level = DeepLevel(state);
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
    ->DenseRange(0, 4)
    ->Unit(benchmark::kMillisecond);

// One deep level, every reachable position: what the dead-end count costs.
void BM_FullExploration(benchmark::State& state) {
    const LevelModel& level = DeepLevel(state);
    LevelSolver::Options full;
    full.stopAtWin = false;
    std::size_t states = 0;
    for (auto _ : state) {
        const auto result = LevelSolver::Solve(level, full);
        benchmark::DoNotOptimize(result.deadEnds);
        states += result.reachable;
    }
    state.counters["positions"] = static_cast<double>(states) / static_cast<double>(state.iterations());
    state.counters["positions/s"] =
        benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FullExploration)
    ->DenseRange(0, 4)
    ->Unit(benchmark::kMillisecond);

// The same two searches each on a thread of its own, as a hint's worker runs one: nothing
// a thread kept from an earlier search helps it.
void BM_FreshThread(benchmark::State& state) {
    const LevelModel& level = DeepLevel(state);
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
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
