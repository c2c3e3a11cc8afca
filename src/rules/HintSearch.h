#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "level/LevelModel.h"
#include "rules/BoardSim.h"
#include "rules/HintSearchWorker.h"
#include "rules/LevelSolver.h"

// The next move of a shortest solution from a position of one level, searched on a worker
// thread so that no frame waits for it. Every position on a found solution is remembered,
// so following the hints, or coming back to a position, asks the search only once. Once a
// search has run, the worker also measures how far every reachable position is from a win
// (one exploration of the whole level), after which every hint is a lookup.
class HintSearch {
public:
    struct Answer {
        bool winnable = false;   // false: no sequence of moves wins from there
        bool proven = true;      // false: the search gave up before it knew
        LevelSolver::Step step;  // the move to play, when winnable
        int movesLeft = 0;       // moves of a shortest solution from there
    };

    // The search stops at maxStates positions, or fewer where the level's positions are
    // large: about MAX_BYTES of them at most. Past that a hint is "not proven".
    static constexpr std::size_t MAX_BYTES = 256u << 20;
    explicit HintSearch(const LevelModel& level, std::size_t maxStates = 2'000'000);
    // Searching on `worker`, which outlives this search and may have served the searches of
    // other levels before (its arrays warm): one search at a time runs on it.
    HintSearch(const LevelModel& level, HintSearchWorker& worker,
               std::size_t maxStates = 2'000'000);
    // The positions that fit in `bytes` for a level of `tiles` tiles (each position is
    // held as its tiles and as its key, with the search's own bookkeeping).
    static std::size_t StatesWithin(std::size_t tiles, std::size_t bytes);
    ~HintSearch();
    HintSearch(const HintSearch&) = delete;
    HintSearch& operator=(const HintSearch&) = delete;

    const BoardSim& Sim() const { return sim_; }
    int LevelId() const { return levelId_; }

    // What is already known of a position, if anything.
    std::optional<Answer> Known(const BoardSim::State& state) const;

    // Starts searching from `state` unless its answer is known or a search already runs
    // (one at a time: a later request waits for the running one to finish).
    void Request(const BoardSim::State& state);
    bool Searching() const;

    // Takes a finished search into what is known; with `wait`, first waits for a running
    // one. True when a search finished since the last call.
    bool Collect(bool wait);
    // Whether every position's distance to a win is known.
    bool HasDistances() const { return distances_.complete; }

private:
    HintSearch(const LevelModel& level, std::unique_ptr<HintSearchWorker> own,
               HintSearchWorker* shared, std::size_t maxStates);
    void Learn(const BoardSim::State& from, const LevelSolver::Result& result);
    void Start(std::function<void()> work);
    std::optional<Answer> FromDistances(const BoardSim::State& state) const;

    int levelId_ = 0;
    BoardSim sim_;
    std::shared_ptr<const PackedSim> packed_;  // null when the level does not fit that form
    std::size_t maxStates_;
    std::unordered_map<std::string, Answer> known_;
    LevelSolver::WinDistances distances_;
    bool distancesAsked_ = false;

    // The worker's hand-over: written by it once, read here after it is done.
    struct Job {
        bool distances = false;  // the whole-level measure rather than one search
        BoardSim::State from;
        LevelSolver::Result result;
        LevelSolver::WinDistances table;
        std::atomic<bool> done{false};
    };
    std::unique_ptr<Job> job_;
    std::unique_ptr<HintSearchWorker> ownWorker_;  // when none was handed in
    HintSearchWorker* worker_;
    std::atomic<bool> cancel_{false};
};
