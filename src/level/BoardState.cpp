#include "level/BoardState.h"

#include <algorithm>
#include <stdexcept>

#include "board/Piece.h"
#include "board/Tile.h"
#include "engine/core/Log.h"

void BoardState::CreateState(const std::vector<Tile*>& tiles) {
    std::vector<PieceState> state;
    state.reserve(tiles.size());
    for (const Tile* tile : tiles) {
        if (tile && tile->CurrentPiece())
            state.push_back({tile->CurrentPiece()->Code(), tile->SettledCoordinates()});
    }
    CreateState(std::move(state));
}

void BoardState::CreateState(std::vector<PieceState> state) {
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
