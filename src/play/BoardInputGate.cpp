/*
 * Answers from the managers' state at each call and stores only the panel callback; IsOpen asks
 * Covered as its last test.
 */
#include "play/BoardInputGate.h"

#include <utility>

#include "play/BoardManager.h"
#include "play/GameManager.h"

bool BoardInputGate::IsOpen() {
    const GameManager* game = GameManager::Instance;
    const BoardManager* board = BoardManager::Instance;
    // While either manager is missing the gate stays shut, though Covered may still answer false.
    if (game == nullptr || board == nullptr) return false;
    if (!game->gameplayEnabled || !board->boardLoaded || board->restartDescr.IsPending())
        return false;
    return !Covered();
}

bool BoardInputGate::Covered() {
    const BoardManager* board = BoardManager::Instance;
    if (board != nullptr && board->KingWalking()) return true;
    return panelsCover_ && panelsCover_();
}

void BoardInputGate::CoverFrom(std::function<bool()> panelsCover) {
    panelsCover_ = std::move(panelsCover);
}
