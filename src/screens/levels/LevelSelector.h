#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"
#include "ui/PanelStack.h"

class CanvasGroup;
class LevelButton;
class RectTransform;
class ScrollView;

// The level selector: a scrolling grid with one numbered button per level. Unlocked
// levels load when clicked; locked ones are greyed and do not react. While it is open the
// board is hidden and play is suspended. The L key and a HUD control open and close it; a
// press outside it closes it.
class LevelSelector : public Behaviour {
public:
    CanvasGroup* canvasGroup = nullptr;
    // Builds one button; the object it returns carries a LevelButton.
    Template levelButtonTemplate;
    RectTransform* levelContainerTransform = nullptr;
    RectTransform* levelSelectorTransform = nullptr;
    static constexpr int buttonsPerRow = 5;
    static constexpr int buttonHeight = 240;
    std::vector<LevelButton*> levelButtonList;
    bool isOpen = false;
    ScrollView* scrollRect = nullptr;

    // How many 240-unit cells fit across the content.
    int levelButtonsPerRow() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ToggleLevelSelector();
    void OpenLevelSelector();
    void CloseLevelSelector();
    void CreateLevelButtons();
    void UpdateAvaliableLevels();
    void SetLevelAvaliability(int levelNumber);
    void OnLevelButtonClick(int level);

private:
    void MarkCurrentLevel();
    void CloseAndShowBoard();
    void OpenOverTheBoard();
    // Whether a level is being loaded: its panel is up (or, `orItsAd`, the ad shown as it
    // ends).
    static bool LoadingUnderway(bool orItsAd);
    bool openAfterLoading_ = false;  // L pressed under the loading panel
    Subscription levelClick_;
    PanelStack::Panel panel_;
};
