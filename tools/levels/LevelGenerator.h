#pragma once

#include <string>
#include <vector>

#include "level/LevelModel.h"
#include "rules/LevelSolver.h"

// Random level candidates for authors: boards of a given size with random holes, pieces
// and triggers, kept when the solver finds them solvable and not too easy, printed best
// first (score: fewest moves plus a weight times log10 of the states explored, less a cost
// per hole) as level records with their numbers. Slid tiles always stay inside the board.
// A hill climb (--climb, or --start from a level record) grows the best ones, --trim drops
// edge rows and columns the level does as well without.
//   kingsway-levels generate --width 5 --height 4 --pieces rrb --holes 0.25
//       --triggers 1 --tries 20000 --min-moves 4 --top 10 --seed 7
//   kingsway-levels generate --width 6 --height 5 --pieces rnbp --climb 1000000
//       --seconds 240 --state-weight 2 --hole-cost 0.15 --trim --dead-ends
class LevelGenerator {
public:
    static int Main(int argc, char** argv);

    // What the trigger tiles do in `solution`, as words: "slide" (some block slides), "kind"
    // and "any" (a trigger bound to a kind, one for any piece, fires), "carry" (a slid tile
    // carries a piece), "repress" (a trigger fires three times: pressed, left, pressed
    // again), "diagonal" (a block slides diagonally), "pair" (two triggers fire).
    static std::string Ideas(const LevelModel& level,
                             const std::vector<LevelSolver::Step>& solution);
};
