#include "screens/hud/HudButtonsState.h"

#include "aids/HintController.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "play/BoardManager.h"
#include "ui/ButtonLabelDim.h"

namespace {

// The buttons and their labels may have had their update this frame already: they are
// redrawn at once, or a loop that sleeps after this frame would show them as they were
// until the pointer moves.
void Set(Button* button, bool on) {
    if (button == nullptr || button->interactable == on) return;
    button->SetInteractable(on);
    if (auto* dim = button->gameObject().GetComponent<ButtonLabelDim>()) dim->Refresh();
}

}  // namespace

void HudButtonsState::Update() {
    const BoardManager* board = BoardManager::Instance;
    Set(undo, board != nullptr && board->CanUndo());
    Set(redo, board != nullptr && board->CanRedo());
    Set(restart, board != nullptr && board->CanRestart());
    Set(hint, HintController::Instance != nullptr && HintController::Instance->CanHint());
}
