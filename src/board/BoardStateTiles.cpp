// Recording a placement from the scene's tiles belongs with the tiles: the history itself
// (level/BoardState) knows nothing of the scene.
#include "board/Piece.h"
#include "board/Tile.h"
#include "level/BoardState.h"

void BoardState::CreateState(const std::vector<Tile*>& tiles) {
    std::vector<PieceState> state;
    state.reserve(tiles.size());
    for (const Tile* tile : tiles) {
        if (tile && tile->CurrentPiece())
            state.push_back({tile->CurrentPiece()->Code(), tile->SettledCoordinates()});
    }
    CreateState(std::move(state));
}
