#pragma once

#include <string>
#include <vector>

#include "engine/core/Vec2.h"

// The history of piece placements of one board: state 0 is the starting placement, one
// more state per move. Reading a state back moves the cursor there, and the next recorded
// state drops every state after the cursor, as in any undo history.
class BoardState {
public:
    struct PieceState {
        std::string code;  // as the piece holds it, letter case included
        Vec2 coordinates;  // the square of its tile when the state was recorded
    };

    std::vector<std::vector<PieceState>> states;
    int currentstate = 0;

    // The number of states minus 1; -1 while empty.
    int Last() const { return static_cast<int>(states.size()) - 1; }

    // Records a placement: the pieces in tile order.
    void CreateState(std::vector<PieceState> state);
    // The state at `state` clamped to 0..Last; moves the cursor there. Throws on an
    // empty history.
    const std::vector<PieceState>& GetState(int state);
    void Clear();
};
