/*
 * While play-test mode is on, turns single key presses into level steps, a forced level end, undo
 * and redo, called straight on the board.
 */
#include "play/PlayTestKeys.h"

#include "data/DataManager.h"
#include "engine/input/Input.h"
#include "play/BoardManager.h"

void PlayTestKeys::Update() {
    BoardManager* b = board.Get();
    if (b == nullptr || data == nullptr || !on || !on()) return;
    const Input* input = Input::Instance;
    if (!input) return;
    if (input->GetKeyDown(Key::J) && b->boardLoaded) {
        // The number is stored first and read back for the load, so the board and the progress
        // agree.
        data->SetCurrentLevel(data->CurrentLevel() - 1);
        BoardManager::OnLevelRestart.Raise();
        b->LoadLevel(data->CurrentLevel());
    }
    if (input->GetKeyDown(Key::K) && b->boardLoaded) {
        data->SetCurrentLevel(data->CurrentLevel() + 1);
        BoardManager::OnLevelRestart.Raise();
        b->LoadLevel(data->CurrentLevel());
    }
    if (input->GetKeyDown(Key::V)) b->EndLevel();
    // Not while the king walks: the walk would end the level on a board it no longer fits.
    const bool steps = b->boardLoaded && !b->KingWalking();
    const Match* match = b->GetMatch();
    // At turn 0 there is nothing to take back.
    if (input->GetKeyDown(Key::Z) && steps && b->currentTurn >= 1) b->Undo();
    // There may be no match, so it is tested before it is asked.
    if (input->GetKeyDown(Key::X) && steps && match != nullptr && match->CanRedo()) b->Redo();
}
