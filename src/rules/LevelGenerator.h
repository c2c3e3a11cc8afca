#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "level/LevelModel.h"
#include "rules/LevelSolver.h"
#include "rules/LevelValidator.h"
#include "rules/SeededRandom.h"

// Random level candidates: boards of a given size with random holes, pieces and triggers,
// kept when the solver finds them solvable and not too easy, best first (score: fewest
// moves plus a weight times log10 of the states explored, less a cost per hole). Slid tiles
// always stay inside the board. A hill climb grows the best ones; a trim drops edge rows and
// columns the level does as well without. Whole numbers throughout, so a seed gives the same
// candidates on every build; the level tool and the puzzles of the game both draw on it.
class LevelGenerator {
public:
    struct Settings {
        int width = 5;
        int height = 4;
        std::string pieces = "rr";
        int holesPerMille = 200;  // the chance of a hole per square
        int triggers = 0;
        // Trigger kinds to draw from (piece letters, "a" = Any); empty: the pieces and Any.
        std::string kinds;
        int blockMax = 3;  // squares per block
        int stepsMax = 2;
        bool diagonal = true;
        int tries = 5000;
        int minMoves = 3;
        int top = 10;
        std::size_t maxStates = 200'000;
        bool kingCorner = false;  // king in a corner and goal in the opposite one
        std::string need;         // one of the words of Ideas(): what the solution must do
        int maxMoves = 1000;      // longer shortest solutions are thrown away
        int climb = 0;            // hill-climbing steps from each of the best candidates
        int climbFrom = 0;        // how many candidates to climb from (0: top)
        // score = moves + stateWeight * log10(states) - holeCost * holes, all in thousandths
        int stateWeightMilli = 1000;
        int holeCostMilli = 0;
        bool fixTiles = false;      // the climb keeps the holes where they are
        int maxPieces = 0;          // the climb may add pieces of the kinds up to this many
        std::size_t minStates = 0;  // fewer states explored before the first win: dropped
        LevelModel startLevel;      // a level to climb from instead of random boards
    };

    struct Candidate {
        LevelModel level;
        LevelSolver::Result result;
    };

    // One search: random boards, then climbs from the best. `share(done, of)` is asked
    // before each try and climb step whether the time given to the search's part `done` of
    // `of` is up (null: no time limit, and the result depends on the seed alone).
    using TimeUp = std::function<bool(int part, int parts)>;
    static std::vector<Candidate> Search(const Settings& s, std::uint64_t seed,
                                         const TimeUp& timeUp = nullptr);

    // A random board of the settings' size and pieces; false when they do not fit.
    static bool Random(const Settings& s, SeededRandom& rng, LevelModel& level);
    // A random trigger on a tile other than the goal, sliding a short run of tiles along a
    // row or a column of `cells` (the layout, row by row without line breaks).
    static bool AddTrigger(const Settings& s, SeededRandom& rng, const std::vector<char>& cells,
                           int w, int h, LevelModel& level);
    // One random change: a piece moves, a square opens or closes, two squares swap, or a
    // trigger changes its square, kind, direction, steps or block.
    static void Mutate(const Settings& s, SeededRandom& rng, LevelModel& level, int width,
                       int height);
    // The smallest rectangle that keeps the level as long.
    static void Trim(const Settings& s, Candidate& c);

    // Everything a kept candidate must pass; fills `result` with its shortest solution.
    static bool Passes(const Settings& s, const LevelModel& level, LevelSolver::Result& result);
    // One idea per level: every piece and every trigger counts; one the level can go
    // without (open at once or as short) is noise.
    static bool EveryPartServes(const LevelModel& level, int moves, LevelSolver::Options solve);
    // Blocks that slide beyond the layout's rectangle leave the grid the king walks on.
    static bool BlocksStayInside(const LevelModel& level);

    // Score in thousandths.
    static long long Score(const Settings& s, const LevelModel& level,
                           const LevelSolver::Result& r);
    // log10(n) in thousandths, rounded down, by whole numbers alone (n >= 1).
    static int Log10Milli(std::uint64_t n);
    static int Holes(const LevelModel& level);

    static nlohmann::json ToJson(const LevelModel& level);

    // What the trigger tiles do in `solution`, as words: "slide" (some block slides), "kind"
    // and "any" (a trigger bound to a kind, one for any piece, fires), "carry" (a slid tile
    // carries a piece), "repress" (a trigger fires three times: pressed, left, pressed
    // again), "diagonal" (a block slides diagonally), "pair" (two triggers fire).
    static std::string Ideas(const LevelModel& level,
                             const std::vector<LevelSolver::Step>& solution);

    static LevelValidator::Options CheckOptions() {
        LevelValidator::Options check;
        check.exploreStates = 20'000;
        return check;
    }
};
