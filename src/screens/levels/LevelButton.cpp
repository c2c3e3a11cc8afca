/*
 * Keeps a level button's number, text and control id in step and sets its look for locked and
 * current levels. A press goes from the Button through click_ to ClickSelectLevel, which raises
 * the static OnClick with the number, so a listener subscribes once for all buttons.
 */
#include "screens/levels/LevelButton.h"

#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlId.h"
#include "engine/ui/RichTextLabel.h"
#include "screens/hud/UIManager.h"

void LevelButton::SetLevelNumber(int level) {
    levelNumber = level;
    UpdateLevelText();
}

void LevelButton::Awake() {
    if (button) click_ = button->OnClick.Subscribe([this] { ClickSelectLevel(); });
}

void LevelButton::UpdateLevelText() {
    if (text) text->SetText(std::to_string(levelNumber));
    if (!idPrefix.empty())
        if (auto* id = gameObject().GetComponent<ControlId>())
            id->id = idPrefix + std::to_string(levelNumber);
}

void LevelButton::ClickSelectLevel() {
    if (UIManager::Instance) UIManager::Instance->PlaySFX();
    if (OnClick.HasSubscribers()) OnClick.Raise(levelNumber);
}

void LevelButton::SetInteractable(bool interactable) {
    if (button) button->interactable = interactable;
    if (text)
        text->color =
            interactable ? ColorRGBA{1.0f, 1.0f, 1.0f, 1.0f} : ColorRGBA{0.0f, 0.0f, 0.0f, 0.25f};
    // The lock shows exactly when the button is not interactable, so equal values mean the mark is
    // out of date; otherwise SetActive is skipped.
    if (lockMark && lockMark->ActiveSelf() == interactable) lockMark->SetActive(!interactable);
}

void LevelButton::SetCurrent(bool current) {
    if (currentMark && currentMark->ActiveSelf() != current) currentMark->SetActive(current);
}
