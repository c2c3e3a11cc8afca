#include "screens/levels/LevelSelector.h"

#include <cmath>

#include "engine/ui/CanvasGroupExtensions.h"
#include "data/DataManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "level/LevelModel.h"
#include "play/BoardManager.h"
#include "play/GameManager.h"
#include "screens/levels/LevelButton.h"
#include "screens/hud/UIManager.h"

namespace {

constexpr float kOpenTime = 0.2f;
constexpr float kCloseTime = 0.25f;

}  // namespace

int LevelSelector::levelButtonsPerRow() const {
    if (!levelContainerTransform) return 0;
    const int width = static_cast<int>(levelContainerTransform->LocalRect().width);
    return width / 240;
}

void LevelSelector::Awake() {
    if (canvasGroup) CanvasGroupExtensions::FadeOut(*canvasGroup, 0.0f);
    panel_.name = "levels";
    panel_.layer = PanelStack::Layer::Menu;
    panel_.coversBoard = true;
    panel_.root = canvasGroup ? &canvasGroup->gameObject() : &gameObject();
    panel_.contains = [this](Vec2 at) {
        return levelSelectorTransform != nullptr && levelSelectorTransform->Contains(at);
    };
    panel_.dismiss = [this] { ToggleLevelSelector(); };
    // A press outside plays no click sound.
    panel_.pressedOutside = [this] { CloseAndShowBoard(); };
}

void LevelSelector::OnDestroy() {
    PanelStack::ClosePanel(panel_);
}

void LevelSelector::CloseAndShowBoard() {
    if (BoardManager::Instance) BoardManager::Instance->Enable();
    CloseLevelSelector();
}

void LevelSelector::Start() {
    CreateLevelButtons();
    // A closed panel is taken out of the frame loop: hundreds of hidden buttons then cost
    // nothing per frame.
    if (canvasGroup && !isOpen) canvasGroup->gameObject().SetActive(false);
}

void LevelSelector::Update() {
    const Input& input = scene().GetInput();
    // The press outside and Esc are the panel stack's.
    if (input.GetKeyDown(Key::L)) {
        ToggleLevelSelector();
    } else if (openAfterLoading_) {
        // Esc takes the press back; the outro or the title screen coming instead drops it.
        if (input.GetCancelDown())
            openAfterLoading_ = false;
        else if (PanelStack::CanOpenLayer(PanelStack::Layer::Menu))
            OpenOverTheBoard();  // its click was heard with the press
        else if (!LoadingUnderway(true))
            openAfterLoading_ = false;
    }
}

bool LevelSelector::LoadingUnderway(bool orItsAd) {
    if (PanelStack::Instance == nullptr) return false;
    for (const std::string& name : PanelStack::Instance->OpenNames())
        if (name == "loading" || (orItsAd && name == "interstitial")) return true;
    return false;
}

void LevelSelector::ToggleLevelSelector() {
    // Under the title screen, the consent, the outro or an ad it stays shut. Under the
    // loading panel the press is kept: the selector opens once the new board is there (and
    // the ad that may follow the panel has gone), and a second press takes it back, as it
    // would close an open one.
    // Over the king's walk it opens, and a level picked there loads once the walk has ended.
    if (!isOpen && !PanelStack::CanOpenLayer(PanelStack::Layer::Menu)) {
        if (!openAfterLoading_ && !LoadingUnderway(false)) return;
        if (UIManager::Instance) UIManager::Instance->PlaySFX();
        openAfterLoading_ = !openAfterLoading_;
        return;
    }
    openAfterLoading_ = false;
    if (UIManager::Instance) UIManager::Instance->PlaySFX();
    if (isOpen) {
        if (BoardManager::Instance) BoardManager::Instance->Enable();
        CloseLevelSelector();
    } else {
        OpenOverTheBoard();
    }
}

void LevelSelector::OpenOverTheBoard() {
    openAfterLoading_ = false;
    // On top of any menu open beneath, which stays open out of sight.
    PanelStack::OpenPanel(panel_);
    if (BoardManager::Instance) BoardManager::Instance->Disable();
    OpenLevelSelector();
}

void LevelSelector::OpenLevelSelector() {
    if (!PanelStack::OpenPanel(panel_)) return;
    isOpen = true;
    UpdateAvaliableLevels();
    MarkCurrentLevel();
    if (canvasGroup) {
        canvasGroup->gameObject().SetActive(true);
        CanvasGroupExtensions::FadeIn(*canvasGroup, kOpenTime);
    }
    levelClick_ = LevelButton::OnClick.Subscribe([this](int level) { OnLevelButtonClick(level); });
    if (scrollRect) scrollRect->SetVerticalNormalizedPosition(1.0f);
    if (GameManager::OnMenuView.HasSubscribers()) GameManager::OnMenuView.Raise("LevelSelector");
}

void LevelSelector::CloseLevelSelector() {
    PanelStack::ClosePanel(panel_);
    isOpen = false;
    levelClick_.Reset();
    if (canvasGroup) {
        CanvasGroup* group = canvasGroup;
        CanvasGroupExtensions::FadeOut(*group, kCloseTime).OnComplete([this, group] {
            if (!isOpen) group->gameObject().SetActive(false);
        });
    }
}

void LevelSelector::CreateLevelButtons() {
    if (!DataManager::Instance || !levelContainerTransform || !levelButtonTemplate) return;
    const int n = DataManager::Instance->MaxLevel();
    levelContainerTransform->sizeDelta.y =
        static_cast<float>(buttonHeight * (n / buttonsPerRow) + buttonHeight);
    SceneObject& container = levelContainerTransform->gameObject();
    for (int level = 1; level <= n; ++level) {
        SceneObject& made = scene().Instantiate(levelButtonTemplate, container);
        LevelButton* button = made.GetComponent<LevelButton>();
        if (!button) continue;
        button->levelNumber = level;
        button->UpdateLevelText();
        levelButtonList.push_back(button);
        SetLevelAvaliability(level);
    }
    if (auto* grid = container.GetComponent<GridLayout>()) grid->Rebuild();
}

void LevelSelector::UpdateAvaliableLevels() {
    for (int level = 1; level <= static_cast<int>(levelButtonList.size()); ++level)
        SetLevelAvaliability(level);
}

void LevelSelector::SetLevelAvaliability(int levelNumber) {
    LevelButton* button = levelButtonList[static_cast<size_t>(levelNumber - 1)];
    const bool open =
        (DataManager::Instance && DataManager::Instance->CurrentLevel() >= levelNumber) ||
        (GameManager::Instance && GameManager::Instance->playTestMode);
    button->SetInteractable(open);
}

void LevelSelector::OnLevelButtonClick(int level) {
    if (BoardManager::Instance) BoardManager::Instance->Enable();
    if (GameManager::Instance && GameManager::Instance->playTestMode && DataManager::Instance)
        DataManager::Instance->SetCurrentLevel(level);
    if (GameManager::Instance) GameManager::Instance->LoadLevel(level);
    CloseLevelSelector();
}

void LevelSelector::MarkCurrentLevel() {
    const BoardManager* board = BoardManager::Instance;
    const int current = board && board->model ? board->model->id : 0;
    for (LevelButton* button : levelButtonList) button->SetCurrent(button->levelNumber == current);
}
