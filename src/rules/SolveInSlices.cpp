#include "rules/SolveInSlices.h"

#include <algorithm>
#include <chrono>
#include <utility>

SolveInSlices::SolveInSlices(const BoardSim& sim, const PackedSim* packed, BoardSim::State from,
                             LevelSolver::Options options, double sliceSeconds)
    : sim_(sim),
      packed_(packed),
      from_(std::move(from)),
      options_(options),
      sliceSeconds_(sliceSeconds) {}

bool SolveInSlices::Advance() {
    if (done_) return true;
    if (!options_.stopAtWin) {
        // A whole exploration (dead ends, faults) is counted at its end only: one slice.
        result_ = LevelSolver::Solve(sim_, packed_, from_, options_);
        ++slices_;
        return done_ = true;
    }
    const int cap = options_.maxMoves;  // the caller's own limit, if any
    LevelSolver::Options slice = options_;
    slice.maxMoves = depth_ + step_;
    if (cap >= 0) slice.maxMoves = std::min(slice.maxMoves, cap);
    const auto began = std::chrono::steady_clock::now();
    LevelSolver::Result result = LevelSolver::Solve(sim_, packed_, from_, slice);
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    ++slices_;
    // Breadth-first, a search to depth d sees what a whole search sees up to d: a win
    // found is the whole search's first, a limit reached is its limit, and a depth that
    // found no position the last one had not seen means there are no more.
    const bool exhausted = slice.maxMoves > depth_ && depth_ > 0 && result.statesExplored == seen_;
    if (result.solvable || result.limitReached || exhausted || slice.maxMoves == cap) {
        result_ = std::move(result);
        done_ = true;
        return true;
    }
    depth_ = slice.maxMoves;
    seen_ = result.statesExplored;
    if (took < sliceSeconds_ / 4)
        step_ *= 2;
    else if (took > sliceSeconds_)
        step_ = std::max(1, step_ / 2);
    return false;
}
