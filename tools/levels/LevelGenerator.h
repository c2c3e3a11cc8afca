#pragma once

// Random level candidates for authors: boards of a given size with random holes, pieces
// and triggers, kept when the solver finds them solvable and not too easy, printed best
// first (most moves, then most states explored) as level records with their numbers.
//   kingsway-levels generate --width 5 --height 4 --pieces rrb --holes 0.25
//       --triggers 1 --tries 20000 --min-moves 4 --top 10 --seed 7
class LevelGenerator {
public:
    static int Main(int argc, char** argv);
};
