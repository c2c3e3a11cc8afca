// The editor's Check on the largest levels the editor builds: 8 x 8, every piece kind, a
// trigger in every other column. Each board shuts the goal in, so no win ends the search:
// the check runs to its position limit, the longest it can take. The time, the positions it
// saw, what it answered, and the process's peak memory; then how soon a running check stops
// once it is cancelled.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <string>
#include <thread>

#include "editor/LevelCheck.h"

namespace {

// Holes at every odd column of rows 2 and 5; the tile left of each slides into it when its
// trigger fires, and back when it fires again. The goal at the bottom right is walled in.
EditableLevel LargestBoard(const std::string& pieces) {
    EditableLevel level(EditableLevel::MAX_SIDE, EditableLevel::MAX_SIDE);
    for (int y : {2, 5})
        for (int x = 1; x < 8; x += 2) level.SetTile({x, y}, true);
    level.SetTile({6, 7}, true);
    level.SetTile({6, 6}, true);
    level.SetTile({7, 6}, true);
    level.SetGoal({7, 7});
    level.SetPiece({0, 0}, 'k');
    int at = 0;
    for (char code : pieces) {
        // Row 7 then 6, left to right, then row 4: squares that are tiles and no trigger.
        static const EditSquare squares[] = {{0, 7}, {1, 7}, {2, 7}, {3, 7}, {4, 7}, {5, 7},
                                             {0, 6}, {1, 6}, {2, 6}, {3, 6}, {4, 6}, {5, 6},
                                             {1, 3}, {3, 3}, {5, 3}, {7, 3}};
        level.SetPiece(squares[at++], code);
    }
    const PieceType::PieceList kinds[] = {PieceType::PieceList::Any, PieceType::PieceList::Hook};
    int k = 0;
    for (int y : {1, 4})
        for (int x = 0; x < 8; x += 2) {
            level.SetTrigger({x, y}, kinds[k++ % 2], MovableDirection::Right, 1);
            level.ToggleBlockTile({x, y}, 0, {x, y + 1});
        }
    return level;
}

// Few enough pieces for the packed search, then more than it holds.
const char* const PIECES[] = {"qrrbbnnp", "qrrbbnnpppp"};

double PeakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_CheckLargestBoard(benchmark::State& state) {
    const EditableLevel level = LargestBoard(PIECES[state.range(0)]);
    LevelCheck::Outcome outcome;
    for (auto _ : state) {
        outcome = LevelCheck::Run(level);
        benchmark::DoNotOptimize(outcome.positions);
    }
    state.SetLabel(outcome.ToLine());
    state.counters["positions"] = static_cast<double>(outcome.positions);
    state.counters["peak_MiB"] = PeakMiB();
}
BENCHMARK(BM_CheckLargestBoard)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// From Cancel to the worker joined, a moment into the check.
void BM_CheckCancel(benchmark::State& state) {
    const EditableLevel level = LargestBoard(PIECES[state.range(0)]);
    for (auto _ : state) {
        state.PauseTiming();
        LevelCheck check;
        check.Start(level);
        std::this_thread::sleep_for(std::chrono::milliseconds(state.range(1)));
        state.ResumeTiming();
        check.Cancel();
    }
}
BENCHMARK(BM_CheckCancel)
    ->Args({0, 5})
    ->Args({0, 100})
    ->Args({1, 5})
    ->Args({1, 100})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

}  // namespace
