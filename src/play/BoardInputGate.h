#pragma once

#include <functional>

// The one gate between the player and the board: pointer and touch picks, keyboard play,
// the hint, undo, redo and restart reach the board only while it is open. It is open when
// a board is built and takes input (the gameplay flag, which BoardManager's Enable and
// Disable set as one input of many), no panel or overlay covers the board, and neither
// the king's walk nor a restart is under way.
class BoardInputGate {
public:
    static bool IsOpen();
    // Whether something lies over the board now (a panel or overlay, the king's walk),
    // whatever the gameplay flag says. Picks under it are dropped before they reach a tile.
    static bool Covered();
    // What the screens above say of the board: whether a panel or overlay covers it. The
    // composer hands in the panel stack's answer; without one nothing covers the board.
    static void CoverFrom(std::function<bool()> panelsCover);

private:
    static inline std::function<bool()> panelsCover_;
};
