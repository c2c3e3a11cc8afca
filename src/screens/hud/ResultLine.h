#pragma once

#include <string>

// The line that sets the moves made against the player's own best and the level's par (its
// fewest moves): "Moves 3 · Your best 5 · Par 4", or without the parts not known yet (no
// win on the level, the fewest not found yet). The same words on the HUD and the solved
// card, in the language shown.
struct ResultLine {
    std::string key;   // the text's key, for the trace
    std::string text;  // formatted

    // `yourBest` 0 and `par` below 1 stand for not known.
    static ResultLine Make(int moves, int yourBest, int par);
};
