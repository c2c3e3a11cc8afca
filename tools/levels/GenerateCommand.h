#pragma once

// kingsway-levels generate: with --difficulty, the game's puzzle for a seed (see
// PuzzleCommands.h); otherwise random candidates for authors:
//   kingsway-levels generate --width 5 --height 4 --pieces rrb --holes 0.25
//       --triggers 1 --tries 20000 --min-moves 4 --top 10 --seed 7
//   kingsway-levels generate --width 6 --height 5 --pieces rnbp --climb 1000000
//       --seconds 240 --state-weight 2 --hole-cost 0.15 --trim --dead-ends
class GenerateCommand {
public:
    static int Main(int argc, char** argv);
};
