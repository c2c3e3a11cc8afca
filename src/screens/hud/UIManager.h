#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"

class CanvasGroup;
class Loading;
class Localization;
class RichTextLabel;
class SettingsMenu;

// The in-game HUD (level label and in-game buttons under one canvas group): shows and
// hides it, keeps the level label current and in the active language, toggles the
// settings menu, hands level loading to the loading panel and plays the menu click.
class UIManager : public Behaviour {
public:
    static inline UIManager* Instance = nullptr;

    // Scene data.
    CanvasGroup* uiCanvasGroup = nullptr;
    RichTextLabel* levelInfo = nullptr;
    SettingsMenu* settingsMenu = nullptr;  // may be absent: ToggleMenuStatus then does nothing
    Loading* loadingPanel = nullptr;
    std::string levelTxtKey = "level_label";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void UpdateLevelText(Localization& languageManager);
    void OnLevelLoaded(int level);
    void ToggleMenuStatus();
    void ShowLoading(int level, std::function<void()> OnComplete);
    void Show();
    void Hide();
    void InstantHide();
    void PlaySFX();

private:
    // The level label text for `level` in the active language.
    std::string LevelText(int level) const;
    bool duplicate_ = false;
    std::optional<int> shownLevel_;  // the level on the board, once one is loaded
    Subscription levelLoadedSub_;
    Subscription languageSub_;
};
