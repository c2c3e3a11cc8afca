/*
 * Opens and closes the language panel and applies the language picked in it. The board is disabled
 * while the panel is open, and opening subscribes to LanguageButton::OnClick, which closing drops
 * again. A pick is stored in DataManager, applied to Localization and followed by closing; a press
 * outside the panel closes it without a change.
 */
#include "ui/LanguageSelector.h"

#include "board/CanvasGroupExtensions.h"
#include "data/DataManager.h"
#include "engine/i18n/Localization.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "play/BoardManager.h"
#include "ui/LanguageButton.h"
#include "ui/UIManager.h"

namespace {

void EnableBoard() {
    if (BoardManager::Instance) BoardManager::Instance->Enable();
}

void DisableBoard() {
    if (BoardManager::Instance) BoardManager::Instance->Disable();
}

}  // namespace

void LanguageSelector::Awake() {
    if (canvasGroup) CanvasGroupExtensions::FadeOut(*canvasGroup, 0.0f);
}

void LanguageSelector::Start() {
    if (DataManager::Instance) Apply(DataManager::Instance->Language());
}

void LanguageSelector::OnDestroy() {
    // The subscribed lambda holds a bare this, so it must not outlive the selector.
    buttonClick_.Reset();
}

void LanguageSelector::Apply(const std::string& code) {
    Localization* texts = Localization::Instance;
    if (!texts) return;
    texts->SetDefaultLanguage(code);
    // A code without a language file leaves the texts as they were; the very first time
    // there are none yet, and English stands in.
    if (!texts->SwitchLanguage(code) && texts->CurrentLanguage().empty() && code != "en")
        texts->SwitchLanguage("en");
}

void LanguageSelector::ToggleLevelSelector() {
    if (UIManager::Instance) UIManager::Instance->PlaySFX();
    if (isOpen) {
        EnableBoard();
        CloseLanguageSelector();
    } else {
        DisableBoard();
        OpenLanguagelSelector();
    }
}

void LanguageSelector::OpenLanguagelSelector() {
    isOpen = true;
    if (canvasGroup) CanvasGroupExtensions::FadeIn(*canvasGroup, kFadeInTime);
    buttonClick_ = LanguageButton::OnClick.Subscribe(
        [this](const std::string& language) { OnSelectButtonClick(language); });
}

// Leaves the board alone: each caller enables it first, and a new caller has to do the same or the
// board stays disabled.
void LanguageSelector::CloseLanguageSelector() {
    isOpen = false;
    if (canvasGroup) CanvasGroupExtensions::FadeOut(*canvasGroup, kFadeOutTime);
    buttonClick_.Reset();
}

void LanguageSelector::OnSelectButtonClick(const std::string& language) {
    EnableBoard();
    if (DataManager::Instance) DataManager::Instance->SetLanguage(language);
    Apply(language);
    // Comes last because closing drops the subscription this call arrived through.
    CloseLanguageSelector();
}

bool LanguageSelector::OnToggle(Vec2 screenPoint) const {
    if (!toggleTransform || !toggleTransform->IsActiveAndEnabled()) return false;
    const CanvasGroup::State state = CanvasGroup::Combined(toggleTransform->gameObject());
    // A hidden control takes no press: there the press is outside like any other.
    return state.blocksRaycasts && state.interactable && toggleTransform->Contains(screenPoint);
}

void LanguageSelector::Update() {
    if (!isOpen || !languageSelectorTransform) return;
    const Input& input = scene().GetInput();
    for (const PointerEvent& e : input.PointerEvents()) {
        if (e.kind != PointerEvent::Kind::Press) continue;
        // A press on the toggle is left to the toggle itself. If it closed the panel here, a
        // ToggleLevelSelector call from the same click would find isOpen false and open it again.
        if (languageSelectorTransform->Contains(e.position) || OnToggle(e.position)) return;
        EnableBoard();
        CloseLanguageSelector();
        return;
    }
}
