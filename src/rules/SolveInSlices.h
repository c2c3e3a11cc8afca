#pragma once

#include <cstddef>

#include "rules/BoardSim.h"
#include "rules/LevelSolver.h"
#include "rules/PackedSim.h"

// A shortest-solution search run a slice at a time, for a caller with no thread to give
// it (the web build on a host without cross-origin isolation): each slice searches a few
// moves deeper than the last, breadth-first with the solver's own move limit, so that one
// slice a frame keeps the frames coming. The depth grows by more while slices are quick
// and by less when one takes longer than `sliceSeconds`. The final result is the one a
// whole search gives: the same solution, the same positions seen, the same limit. (A
// whole exploration, stopAtWin off, runs as one slice.)
//
//   SolveInSlices search(sim, packed, from, options);
//   while (!search.Advance()) { /* next frame */ }
//   use(search.Result());
class SolveInSlices {
public:
    // `sim` and `packed` (may be null) must outlive the search.
    SolveInSlices(const BoardSim& sim, const PackedSim* packed, BoardSim::State from,
                  LevelSolver::Options options, double sliceSeconds = 0.008);

    // Runs one slice; true once the result is final (and from then on).
    bool Advance();
    bool Done() const { return done_; }
    const LevelSolver::Result& Result() const { return result_; }
    LevelSolver::Result TakeResult() { return std::move(result_); }
    // Slices run so far.
    int Slices() const { return slices_; }

private:
    const BoardSim& sim_;
    const PackedSim* packed_;
    BoardSim::State from_;
    LevelSolver::Options options_;
    double sliceSeconds_;
    LevelSolver::Result result_;
    int depth_ = 0;  // the move limit of the last slice
    int step_ = 1;   // how much deeper the next one looks
    std::size_t seen_ = 0;  // positions the last slice saw
    int slices_ = 0;
    bool done_ = false;
};
