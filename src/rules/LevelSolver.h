#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Vec2.h"
#include "level/LevelModel.h"
#include "rules/BoardSim.h"
#include "rules/PackedSim.h"

// Breadth-first search over the states of a level: the fewest moves that let the king walk
// to the goal, one shortest solution, and how much of the level's state space the search
// had to see. A won state ends the level, so the search never moves on from one.
class LevelSolver {
public:
    struct Options {
        std::size_t maxStates = 2'000'000;  // stop (unsolved, limitReached) beyond this many
        bool stopAtWin = true;       // false: explore every reachable state (dead ends, faults)
        bool collectFaults = false;  // record the level-data faults moves run into
        // Set from another thread to give up early (unsolved, limitReached).
        const std::atomic<bool>* cancel = nullptr;
        int maxMoves = -1;  // >= 0: look no deeper than this many moves; no win
                            // within them is then "not solvable in so few"
    };

    // One move of a solution, as the player clicks it.
    struct Step {
        Vec2 from;
        Vec2 to;
        char piece = 0;
    };

    struct Fault {
        std::string message;
        std::vector<Step> moves;  // the moves that lead to it, the faulty one last
    };

    struct Result {
        bool solvable = false;
        bool limitReached = false;  // the search stopped early: "not solvable" is not proven
        bool openAtStart = false;   // the route is open before any move (one move still needed)
        int fewestMoves = -1;
        std::vector<Step> solution;
        std::size_t statesExplored = 0;  // distinct states seen when the first win was found,
                                         // or in all when there is none
        // Full exploration only (stopAtWin false and no limit reached):
        std::size_t reachable = 0;  // distinct states reachable from the start
        std::size_t winning = 0;    // of them, the won ones
        std::size_t deadEnds = 0;   // not won, and no sequence of moves wins from there
        std::vector<Fault> faults;  // one per distinct message, at most 32
    };

    static Result Solve(const LevelModel& level, const Options& options);
    static Result Solve(const BoardSim& sim, const Options& options);
    static Result Solve(const LevelModel& level) { return Solve(level, Options{}); }
    // The same search from a position reached in play (a hint asks from where the player is).
    static Result Solve(const BoardSim& sim, const BoardSim::State& from, const Options& options);
    // The same on a packed form already built for `sim` (null: the general form). Hints and
    // level checks that search one level many times build it once.
    static Result Solve(const BoardSim& sim, const PackedSim* packed, const BoardSim::State& from,
                        const Options& options);

    // How many moves every position reachable from the start is from a win: one whole
    // exploration of the level, after which any position's shortest way is a lookup.
    // Positions missing from the index (when `complete`) cannot be won from.
    struct WinDistances {
        bool complete = false;  // false: the level is larger than maxStates; nothing is known
        // Levels that fit the packed form: sorted packed positions and their moves to a win
        // (10 bytes a position while the level is played). The packed form reads the BoardSim
        // it was built from, which must outlive it.
        std::shared_ptr<const PackedSim> packed;
        std::vector<std::uint64_t> packedKeys;
        std::vector<std::int16_t> packedMoves;
        // Other levels: position key -> slot, and per slot the moves to a win.
        std::unordered_map<std::string, std::uint32_t> index;
        std::vector<int> moves;  // per slot: moves to a win, -1 where none wins
        // Moves from a position to a win, -1 where none wins, -2 where it is unknown.
        int MovesToWin(const BoardSim& sim, const BoardSim::State& state) const;
        // By the general form's key; packed levels answer by position only.
        int MovesToWin(const std::string& key) const;
        std::size_t Bytes() const;  // what the index takes in memory
    };
    static WinDistances DistancesToWin(const BoardSim& sim, const Options& options);
    static WinDistances DistancesToWin(const BoardSim& sim, std::shared_ptr<const PackedSim> packed,
                                       const Options& options);

    // The squares of each move when `moves` are played from the start, in order.
    static std::vector<Step> Replay(const BoardSim& sim, const std::vector<BoardSim::Move>& moves);
    static std::vector<Step> Replay(const BoardSim& sim, BoardSim::State from,
                                    const std::vector<BoardSim::Move>& moves);
};
