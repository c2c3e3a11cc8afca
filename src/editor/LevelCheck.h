#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/EditableLevel.h"
#include "engine/core/BackgroundTask.h"
#include "rules/LevelSolver.h"

// Whether a level can be played and won: the editor's own checks (a king, a goal, blocks
// with tiles), then the level checks the game loads with, then the solver's proof with
// its fewest moves. Run on a worker thread so that the editor never waits for it, or in
// slices across frames where there are no threads.
class LevelCheck {
public:
    static constexpr std::size_t MAX_STATES = 1'000'000;

    struct Outcome {
        enum class Kind { Solvable, Fault, Unsolvable, TooLarge };
        Kind kind = Kind::Fault;
        // The player's message: a language file key with {0} the square (or the moves) and
        // {1} the positions searched or the level check's own words.
        std::string key;
        std::optional<EditSquare> square;  // where the fault is, when it is on one square
        std::string detail;                // the level check's line, in English
        int fewestMoves = -1;
        std::size_t positions = 0;  // positions the solver searched
        std::vector<LevelSolver::Step> solution;

        bool Solvable() const { return kind == Kind::Solvable; }
        // One line for the trace and the log: "solvable 3 moves 12 positions",
        // "fault no king", "fault (2, 1) block of trigger (2, 1) has no tiles".
        std::string ToLine() const;
        // The player's message in English, as the English language file words it: what
        // the level tool prints where the editor shows the message.
        std::string Describe() const;
        // The arguments the message's {0} and {1} stand for.
        std::vector<std::string> Args() const;
    };

    // The first square a level check's line names, "(3, 1)" in it.
    static std::optional<EditSquare> FaultSquare(const std::string& line);

    // The whole check on this thread; `cancel` set gives up (TooLarge).
    static Outcome Run(const EditableLevel& level, const std::atomic<bool>* cancel = nullptr,
                       std::size_t maxStates = MAX_STATES);

    LevelCheck() = default;
    ~LevelCheck();
    LevelCheck(const LevelCheck&) = delete;
    LevelCheck& operator=(const LevelCheck&) = delete;

    // Starts checking `level` on the worker, giving up on a check still running.
    void Start(const EditableLevel& level);
    bool Running() const { return job_ != nullptr; }
    // The finished outcome and the level it is for; with `wait`, waits for it first.
    // Nothing while the worker runs (without `wait`) or when nothing was started.
    std::optional<Outcome> Collect(bool wait);
    const EditableLevel& Checked() const { return checked_; }
    void Cancel();

private:
    // The checks before the search: a fault, or none with the level and the search's
    // options filled in.
    static std::optional<Outcome> Precheck(const EditableLevel& level,
                                           const std::atomic<bool>* cancel, std::size_t maxStates,
                                           LevelModel& model, LevelSolver::Options& options);
    // The outcome of the search's result.
    static Outcome Conclude(const LevelSolver::Result& result);

    struct Job {
        EditableLevel level;
        Outcome outcome;
        std::atomic<bool> cancel{false};
        std::atomic<bool> done{false};
    };
    std::unique_ptr<Job> job_;
    BackgroundTask worker_;
    EditableLevel checked_;
};
