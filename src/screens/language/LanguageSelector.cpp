#include "screens/language/LanguageSelector.h"

#include "engine/ui/CanvasGroupExtensions.h"
#include "data/DataManager.h"
#include "engine/i18n/Localization.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "play/BoardManager.h"
#include "screens/language/LanguageButton.h"
#include "screens/hud/UIManager.h"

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
    panel_.name = "language";
    panel_.layer = PanelStack::Layer::Menu;
    panel_.coversBoard = true;
    panel_.root = canvasGroup ? &canvasGroup->gameObject() : &gameObject();
    // A press on its own toggle is left to that control's click.
    panel_.contains = [this](Vec2 at) {
        return (languageSelectorTransform != nullptr && languageSelectorTransform->Contains(at)) ||
               OnToggle(at);
    };
    panel_.dismiss = [this] { ToggleLevelSelector(); };
    panel_.pressedOutside = [this] { CloseAndShowBoard(); };
}

void LanguageSelector::CloseAndShowBoard() {
    EnableBoard();
    CloseLanguageSelector();
}

void LanguageSelector::Start() {
    if (DataManager::Instance) Apply(DataManager::Instance->Language());
}

void LanguageSelector::OnDestroy() {
    PanelStack::ClosePanel(panel_);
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
    if (!isOpen && !PanelStack::CanOpenLayer(PanelStack::Layer::Menu)) return;
    if (UIManager::Instance) UIManager::Instance->PlaySFX();
    if (isOpen) {
        EnableBoard();
        CloseLanguageSelector();
    } else {
        // On top of the menu it was opened from, which shows again when this one closes.
        PanelStack::OpenPanel(panel_);
        DisableBoard();
        OpenLanguagelSelector();
    }
}

void LanguageSelector::OpenLanguagelSelector() {
    if (!PanelStack::OpenPanel(panel_)) return;
    isOpen = true;
    if (canvasGroup) CanvasGroupExtensions::FadeIn(*canvasGroup, kFadeInTime);
    buttonClick_ = LanguageButton::OnClick.Subscribe(
        [this](const std::string& language) { OnSelectButtonClick(language); });
}

void LanguageSelector::CloseLanguageSelector() {
    PanelStack::ClosePanel(panel_);
    isOpen = false;
    if (canvasGroup) CanvasGroupExtensions::FadeOut(*canvasGroup, kFadeOutTime);
    buttonClick_.Reset();
}

void LanguageSelector::OnSelectButtonClick(const std::string& language) {
    EnableBoard();
    if (DataManager::Instance) DataManager::Instance->SetLanguage(language);
    Apply(language);
    CloseLanguageSelector();
}

bool LanguageSelector::OnToggle(Vec2 screenPoint) const {
    if (!toggleTransform || !toggleTransform->IsActiveAndEnabled()) return false;
    const CanvasGroup::State state = CanvasGroup::Combined(toggleTransform->gameObject());
    // A hidden control takes no press: there the press is outside like any other.
    return state.blocksRaycasts && state.interactable && toggleTransform->Contains(screenPoint);
}
