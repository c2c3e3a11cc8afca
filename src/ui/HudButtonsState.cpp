/*
 * Each frame asks the board and the hint controller what is possible now and copies the answers to
 * the buttons; a missing manager or button is tolerated.
 */
#include "ui/HudButtonsState.h"

#include "aids/HintController.h"
#include "engine/ui/Button.h"
#include "play/BoardManager.h"

namespace {

void Set(Button* button, bool on) {
    if (button != nullptr && button->interactable != on) button->interactable = on;
}

}  // namespace

void HudButtonsState::Update() {
    const BoardManager* board = BoardManager::Instance;
    Set(undo, board != nullptr && board->CanUndo());
    Set(redo, board != nullptr && board->CanRedo());
    Set(restart, board != nullptr && board->CanRestart());
    Set(hint, HintController::Instance != nullptr && HintController::Instance->CanHint());
}
