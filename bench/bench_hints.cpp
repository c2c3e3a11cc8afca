// How long a hint takes to arrive: the search from the start of every shipped level (the
// longest a first hint waits) and, for a position that can no longer be won, the whole
// reachable space of the level (the most a "no way through" answer can cost); and what a
// level's hints cost on a new thread against the worker the game keeps.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <utility>
#include <vector>
#include <ctime>
#include <random>
#include <string>

#include "engine/core/TextAsset.h"
#include "level/FileUtils.h"
#include "level/LevelCollection.h"
#include "rules/HintSearch.h"
#include "rules/LevelSolver.h"
#include "rules/PackedSim.h"

namespace {

LevelCollection Shipped() {
    return FileUtils::LoadJsonFile<LevelCollection>(
        TextAsset::FromFile(std::string(KINGSWAY_SOURCE_DIR) + "/assets/levels.json"));
}

double Milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The processor time of this thread: the search's own cost, whatever else the machine runs.
double ThreadMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// A hint's search from `at` run here rather than on the worker, in processor time.
double SearchCpuMs(const LevelModel& level, const BoardSim::State& at) {
    const double started = ThreadMilliseconds();
    const BoardSim sim(level);
    const auto packed = PackedSim::Build(sim);
    benchmark::DoNotOptimize(LevelSolver::Solve(sim, packed.get(), at, LevelSolver::Options{}));
    return ThreadMilliseconds() - started;
}

void BM_FirstHintOfEveryLevel(benchmark::State& state) {
    const LevelCollection levels = Shipped();
    double worst = 0.0, worstCpu = 0.0;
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
            worstCpu = std::max(worstCpu, SearchCpuMs(level, search.Sim().Start()));
        }
    }
    state.counters["worst_ms"] = worst;
    state.counters["worst_level"] = worstLevel;
    state.counters["worst_cpu_ms"] = worstCpu;
}
BENCHMARK(BM_FirstHintOfEveryLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

// The first hint asked from anywhere in a level: positions a few random moves in (some of
// them past winning, where the search must see all it can reach to say so), each with a
// new search, as a hint asked after a restart of the game would be.
void BM_FirstHintFromAnyPosition(benchmark::State& state) {
    const LevelCollection levels = Shipped();
    double worst = 0.0, worstCpu = 0.0;
    int worstLevel = 0, positions = 0;
    for (auto _ : state) {
        for (const LevelModel& level : levels.levels) {
            std::mt19937 random(static_cast<unsigned>(level.id));
            const BoardSim sim(level);
            for (int sample = 0; sample < 12; ++sample) {
                BoardSim::State at = sim.Start();
                const int walk = 1 + static_cast<int>(random() % 16);
                std::vector<BoardSim::Move> moves;
                for (int i = 0; i < walk && !sim.Won(at); ++i) {
                    sim.LegalMoves(at, moves);
                    if (moves.empty()) break;
                    sim.Apply(at, moves[random() % moves.size()]);
                }
                if (sim.Won(at)) continue;
                const auto started = std::chrono::steady_clock::now();
                HintSearch search(level);
                search.Request(at);
                search.Collect(true);
                benchmark::DoNotOptimize(search.Known(at));
                const double ms = Milliseconds(std::chrono::steady_clock::now() - started);
                ++positions;
                if (ms > worst) {
                    worst = ms;
                    worstLevel = level.id;
                }
                worstCpu = std::max(worstCpu, SearchCpuMs(level, at));
            }
        }
    }
    state.counters["positions"] = positions;
    state.counters["worst_ms"] = worst;
    state.counters["worst_level"] = worstLevel;
    state.counters["worst_cpu_ms"] = worstCpu;
}
BENCHMARK(BM_FirstHintFromAnyPosition)->Unit(benchmark::kMillisecond)->Iterations(1);

// What a level's search tables cost to build, once per level played or checked.
void BM_PrepareLevel(benchmark::State& state) {
    const LevelCollection levels = Shipped();
    double worst = 0.0;
    int worstLevel = 0;
    for (auto _ : state) {
        for (const LevelModel& level : levels.levels) {
            const auto started = std::chrono::steady_clock::now();
            const BoardSim sim(level);
            benchmark::DoNotOptimize(PackedSim::Build(sim));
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
BENCHMARK(BM_PrepareLevel)->Unit(benchmark::kMillisecond);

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
    std::size_t worstBytes = 0;
    int worstLevel = 0;
    for (auto _ : state) {
        for (const LevelModel& level : levels.levels) {
            const BoardSim sim(level);
            auto started = std::chrono::steady_clock::now();
            const auto table = LevelSolver::DistancesToWin(sim, LevelSolver::Options{});
            worstBytes = std::max(worstBytes, table.Bytes());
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
    state.counters["index_worst_MB"] = static_cast<double>(worstBytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_DistancesThenAnyHint)->Unit(benchmark::kMillisecond)->Iterations(1);

// What a level's hints cost its worker from the level's start, on the five levels with the
// most reachable positions: the first search, then the whole-level distances. Argument 0:
// a new thread for each level (the arrays faulted in afresh each time); 1: one worker kept
// from level to level, as the game keeps it. Real time, the search's wait.
void BM_LevelHintsOnWorker(benchmark::State& state) {
    static const std::vector<const LevelModel*> deepest = [] {
        static const LevelCollection levels = Shipped();
        LevelSolver::Options full;
        full.stopAtWin = false;
        std::vector<std::pair<std::size_t, const LevelModel*>> sizes;
        for (const LevelModel& level : levels.levels)
            sizes.push_back({LevelSolver::Solve(level, full).reachable, &level});
        std::sort(sizes.begin(), sizes.end(),
                  [](const auto& a, const auto& b) { return a.first > b.first; });
        std::vector<const LevelModel*> out;
        for (std::size_t i = 0; i < sizes.size() && i < 5; ++i) out.push_back(sizes[i].second);
        return out;
    }();
    const bool kept = state.range(0) == 1;
    HintSearchWorker worker;
    for (auto _ : state) {
        for (const LevelModel* level : deepest) {
            auto search = kept ? std::make_unique<HintSearch>(*level, worker)
                               : std::make_unique<HintSearch>(*level);
            search->Request(search->Sim().Start());
            search->Collect(true);  // the first answer
            search->Collect(true);  // the distances it asks next
            benchmark::DoNotOptimize(search->HasDistances());
        }
    }
    state.SetLabel(kept ? "one worker kept, five levels" : "a new thread each level, five levels");
}
BENCHMARK(BM_LevelHintsOnWorker)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
