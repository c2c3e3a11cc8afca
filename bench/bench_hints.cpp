// How long a hint takes to arrive: the search from the start of every shipped level (the
// longest a first hint waits) and, for a position that can no longer be won, the whole
// reachable space of the level (the most a "no way through" answer can cost).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "engine/core/TextAsset.h"
#include "level/FileUtils.h"
#include "level/LevelCollection.h"
#include "rules/HintSearch.h"
#include "rules/LevelSolver.h"

namespace {

LevelCollection Shipped() {
    return FileUtils::LoadJsonFile<LevelCollection>(
        TextAsset::FromFile(std::string(KINGSWAY_SOURCE_DIR) + "/assets/levels.json"));
}

double Milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void BM_FirstHintOfEveryLevel(benchmark::State& state) {
    const LevelCollection levels = Shipped();
    double worst = 0.0;
    int worstLevel = 0;
    for (auto _ : state) {
        for (const LevelModel& level : levels.levels) {
            const auto started = std::chrono::steady_clock::now();
            HintSearch search(level);
            search.Request(search.Sim().Start());
            search.Collect(true);
            const double ms = Milliseconds(std::chrono::steady_clock::now() - started);
            benchmark::DoNotOptimize(search.Known(search.Sim().Start()));
            if (ms > worst) {
                worst = ms;
                worstLevel = level.id;
            }
        }
    }
    state.counters["worst_ms"] = worst;
    state.counters["worst_level"] = worstLevel;
}
BENCHMARK(BM_FirstHintOfEveryLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WholeLevelExploration(benchmark::State& state) {
    const LevelCollection levels = Shipped();
    LevelSolver::Options full;
    full.stopAtWin = false;
    double worst = 0.0;
    int worstLevel = 0;
    for (auto _ : state) {
        for (const LevelModel& level : levels.levels) {
            const auto started = std::chrono::steady_clock::now();
            const auto result = LevelSolver::Solve(level, full);
            benchmark::DoNotOptimize(result.reachable);
            const double ms = Milliseconds(std::chrono::steady_clock::now() - started);
            if (ms > worst) {
                worst = ms;
                worstLevel = level.id;
            }
        }
    }
    state.counters["worst_ms"] = worst;
    state.counters["worst_level"] = worstLevel;
}
BENCHMARK(BM_WholeLevelExploration)->Unit(benchmark::kMillisecond)->Iterations(1);

// After the first answer the worker measures every position's distance to a win; from then
// on a hint from any position is a lookup and its first move. Both are timed per level.
void BM_DistancesThenAnyHint(benchmark::State& state) {
    const LevelCollection levels = Shipped();
    double worstTable = 0.0, worstHint = 0.0;
    int worstLevel = 0;
    for (auto _ : state) {
        for (const LevelModel& level : levels.levels) {
            const BoardSim sim(level);
            auto started = std::chrono::steady_clock::now();
            const auto table = LevelSolver::DistancesToWin(sim, LevelSolver::Options{});
            const double ms = Milliseconds(std::chrono::steady_clock::now() - started);
            if (ms > worstTable) {
                worstTable = ms;
                worstLevel = level.id;
            }
            // A hint from a position one move in: what the table answers at once.
            std::vector<BoardSim::Move> moves;
            sim.LegalMoves(sim.Start(), moves);
            if (moves.empty()) continue;
            BoardSim::State after = sim.Start();
            sim.Apply(after, moves.back());
            started = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(table.MovesToWin(sim, after));
            std::vector<BoardSim::Move> next;
            sim.LegalMoves(after, next);
            for (const auto& m : next) {
                BoardSim::State child = after;
                sim.Apply(child, m);
                benchmark::DoNotOptimize(table.MovesToWin(sim, child));
            }
            worstHint =
                std::max(worstHint, Milliseconds(std::chrono::steady_clock::now() - started));
        }
    }
    state.counters["table_worst_ms"] = worstTable;
    state.counters["table_worst_level"] = worstLevel;
    state.counters["hint_lookup_worst_ms"] = worstHint;
}
BENCHMARK(BM_DistancesThenAnyHint)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
