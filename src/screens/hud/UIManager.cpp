#include "screens/hud/UIManager.h"

#include <fmt/format.h>

#include "audio/SoundManager.h"
#include "engine/ui/CanvasGroupExtensions.h"
#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/i18n/Localization.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SingleInstance.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RichTextLabel.h"
#include "play/BoardManager.h"
#include "play/GameManager.h"
#include "screens/loading/Loading.h"
#include "screens/settings/SettingsMenu.h"

namespace {

constexpr float kShowTime = 0.25f;
constexpr float kHideTime = 0.2f;

bool GermanActive() {
    return Localization::Instance && Localization::Instance->GetDefaultLanguage() == "de";
}

}  // namespace

void UIManager::Awake() {
    duplicate_ = !BecomeSingleInstance(Instance, *this);
    levelLoadedSub_ =
        BoardManager::OnLevelLoaded.Subscribe([this](int level) { OnLevelLoaded(level); });
}

void UIManager::Start() {
    const bool playTest = GameManager::Instance && GameManager::Instance->playTestMode;
    if (!playTest && uiCanvasGroup) CanvasGroupExtensions::FadeOut(*uiCanvasGroup, 0.0f);
    if (Localization::Instance) {
        languageSub_ = Localization::Instance->OnLanguageChanged().Subscribe(
            [this](Localization& l) { UpdateLevelText(l); });
    }
    if (levelInfo) levelInfo->fontSize = GermanActive() ? 45.0f : 56.0f;
}

void UIManager::OnDestroy() {
    levelLoadedSub_.Reset();
    // The language subscription goes with this object too: a destroyed HUD must not be
    // written to by a later language switch.
    languageSub_.Reset();
    if (Instance == this && !duplicate_) Instance = nullptr;
}

std::string UIManager::LevelText(int level) const {
    if (!Localization::Instance) return std::to_string(level);
    const std::string pattern = Localization::Instance->GetText(levelTxtKey);
    try {
        return text::Format(pattern, level);
    } catch (const fmt::format_error& e) {
        // A broken translation must not take the game down; show it as it stands.
        Log::Error("Bad level label text \"{0}\" for key {1}: {2}", pattern, levelTxtKey,
                   std::string(e.what()));
        return pattern;
    }
}

void UIManager::UpdateLevelText(Localization& /*languageManager*/) {
    if (!levelInfo) return;
    levelInfo->fontSize = GermanActive() ? 38.0f : 56.0f;
    // The label names the level on the board: a level replayed from the selector keeps its
    // own number in the new language, and a player's own level keeps its name. Before any
    // level is loaded it names the level the player has reached.
    if (shownLevel_) {
        OnLevelLoaded(*shownLevel_);
        return;
    }
    levelInfo->textKey = levelTxtKey;
    if (DataManager::Instance) levelInfo->SetText(LevelText(DataManager::Instance->CurrentLevel()));
}

void UIManager::OnLevelLoaded(int level) {
    shownLevel_ = level;
    if (!levelInfo) return;
    // A player's own level has a name, not a number.
    if (const BoardManager* board = BoardManager::Instance; board && board->OwnLevel()) {
        levelInfo->textKey.clear();
        levelInfo->SetText(board->OwnLevelTitle());
        return;
    }
    levelInfo->textKey = levelTxtKey;
    levelInfo->SetText(LevelText(level));
}

void UIManager::ToggleMenuStatus() {
    if (settingsMenu) settingsMenu->SetIsOpen(!settingsMenu->IsOpen());
}

void UIManager::ShowLoading(int level, std::function<void()> OnComplete) {
    if (!loadingPanel) {
        // Without a panel the level still has to load.
        Log::Error("No loading panel: level {0} loads without it", level);
        if (OnComplete) OnComplete();
        return;
    }
    loadingPanel->Show(level, std::move(OnComplete));
}

void UIManager::Show() {
    if (uiCanvasGroup) CanvasGroupExtensions::FadeIn(*uiCanvasGroup, kShowTime);
}

void UIManager::Hide() {
    if (uiCanvasGroup) CanvasGroupExtensions::FadeOut(*uiCanvasGroup, kHideTime);
}

void UIManager::InstantHide() {
    if (uiCanvasGroup) CanvasGroupExtensions::Hide(*uiCanvasGroup);
}

void UIManager::PlaySFX() {
    SoundManager::PlayOnInstance(AudioTypes::SFX_MenuClick);
}
