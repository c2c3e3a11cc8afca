#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "level/LevelModel.h"
#include "rules/BoardSim.h"
#include "rules/LevelSolver.h"

// What makes a level worth playing, measured on its shortest solution: how hard it is, how
// tedious the solution is to play, whether its triggers do real work, and whether it is an
// earlier level again (the same board under a turn or mirror with the same moves replayed).
// The level tool prints and checks these; a generator rejects candidates by them.
class LevelMeasures {
public:
    // The limits a shipped level keeps.
    static constexpr int MAX_RUN = 5;             // moves in a row by one piece
    static constexpr int LONG_LEVEL = 12;         // a level of this many moves or more ...
    static constexpr std::size_t DEEP = 1'000;    // ... explores at least this many positions
    static constexpr double COPY_BOARD = 0.7;     // boards this alike, and half or more of the
                                                  // shorter solution in order, are a copy
    static constexpr double LATE_FIRING = 0.6;    // a trigger that first fires this late in
                                                  // the solution fires more than once
    static constexpr int MANY_MOVES = 8;          // a choice among this many legal moves ...
    static constexpr int LATE_MOVES = 22;         // ... where a level this long has ...
    static constexpr int LATE_ONLY_MOVES = 4;     // ... at least this many with one right move

    // Fewest moves plus 4 x log10 of the positions explored before the first win.
    static double Difficulty(int moves, std::size_t explored);

    // The solution as it plays: who moves, what fires.
    struct Play {
        int moves = 0;
        int longestRun = 0;    // most moves in a row by one piece
        int backAndForth = 0;  // moves that undo the same piece's move just before
        int firstFiring = 0;   // the move (1-based) that first fires a trigger; 0: none does
        int firings = 0;       // trigger firings in all
        int lastMoveFirings = 0;  // of them, on the last move
    };
    // `solution` must be playable from the start of `sim` (a solver's answer is).
    static Play MeasurePlay(const BoardSim& sim, const std::vector<LevelSolver::Step>& solution);

    // The points of the solution where the player has MANY_MOVES or more legal moves and
    // exactly one of them keeps to the fewest moves: the moves a player must find, not
    // stumble on. -1 when the level is too large to know every position's distance to a
    // win within `maxStates`.
    static int OnlyMoves(const BoardSim& sim, const std::vector<LevelSolver::Step>& solution,
                         std::size_t maxStates = 2'000'000);
    // The same, on distances already measured for `sim`.
    static int OnlyMoves(const BoardSim& sim, const LevelSolver::WinDistances& distances,
                         const std::vector<LevelSolver::Step>& solution);

    // How alike two levels are under the best of the eight turns and mirrors of the second:
    // the Jaccard index of their tile squares (the hole pattern, each board set at the corner
    // of its tiles), and the longest run of the second's solution moves, turned the same way,
    // that reappears in order in the first's.
    struct Likeness {
        double board = 0.0;
        int sharedMoves = 0;  // moves of the common ordered sequence
        int shorter = 0;      // moves of the shorter solution
        bool copy = false;    // some turn or mirror makes it a copy (board and moves)
        double Solution() const {
            return shorter > 0 ? static_cast<double>(sharedMoves) / shorter : 0.0;
        }
    };
    static Likeness Compare(const LevelModel& a, const std::vector<LevelSolver::Step>& solutionA,
                            const LevelModel& b, const std::vector<LevelSolver::Step>& solutionB);

    // One level's figures, as `Measure` finds them with one search.
    struct Report {
        int id = 0;
        bool solvable = false;
        bool limitReached = false;
        std::size_t explored = 0;
        double difficulty = 0.0;
        Play play;
        std::vector<LevelSolver::Step> solution;
    };
    static Report Measure(const LevelModel& level, std::size_t maxStates = 2'000'000);

    // The nearest of `earlier` (the board most alike, then the moves), or none when empty.
    struct Nearest {
        int id = 0;  // 0: no earlier level
        Likeness likeness;
        bool anyCopy = false;  // some earlier level, not necessarily the nearest, is copied
        int copyOf = 0;        // the first such level's id
    };
    struct Entry {
        const LevelModel* level = nullptr;
        const std::vector<LevelSolver::Step>* solution = nullptr;
    };
    static Nearest NearestEarlier(const Entry& level, const std::vector<Entry>& earlier);

    // What keeps a level from shipping, in words (empty: nothing): a long run by one piece,
    // a long level that is shallow, a copy of an earlier one.
    static std::vector<std::string> Faults(const Report& report, const Nearest& nearest);
};
