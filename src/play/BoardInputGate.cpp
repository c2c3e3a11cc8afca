/*
 * Decides whether the board takes input: play must be enabled, the board loaded with no restart
 * pending, and nothing may cover it.
 */
#include "play/BoardInputGate.h"

#include "play/BoardManager.h"
#include "play/GameManager.h"
#include "ui/PanelStack.h"

bool BoardInputGate::IsOpen() {
    const GameManager* game = GameManager::Instance;
    const BoardManager* board = BoardManager::Instance;
    if (game == nullptr || board == nullptr) return false;
    if (!game->gameplayEnabled || !board->boardLoaded || board->restartDescr.IsPending())
        return false;
    return !Covered();
}

bool BoardInputGate::Covered() {
    const BoardManager* board = BoardManager::Instance;
    // A walking king counts as cover, even with no panel open.
    if (board != nullptr && board->KingWalking()) return true;
    return PanelStack::Instance != nullptr && PanelStack::Instance->BoardCovered();
}
