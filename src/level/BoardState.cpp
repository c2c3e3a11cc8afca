/*
 * Keeps placement history as a list with a cursor, which both recording and reading move.
 */
#include "level/BoardState.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"

void BoardState::CreateState(std::vector<PieceState> state) {
    // With five states and the cursor at 2, three stay and the new one becomes state 3.
    const auto keep = static_cast<size_t>(currentstate) + 1;
    if (states.size() > keep) states.resize(keep);
    states.push_back(std::move(state));
    currentstate += 1;
    Log::Info("Last state is: {0}", Last());
}

const std::vector<BoardState::PieceState>& BoardState::GetState(int state) {
    if (states.empty()) throw std::logic_error("BoardState: no state has been recorded");
    currentstate = std::clamp(state, 0, Last());
    return states[static_cast<size_t>(currentstate)];
}

void BoardState::Clear() {
    currentstate = 0;
    states.clear();
}
