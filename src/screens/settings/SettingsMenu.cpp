/*
 * Opens and closes the settings menu and keeps its entry in the PanelStack in step with it. Awake
 * fills the entry with callbacks, through which the stack asks whether a press belongs to the menu
 * and tells it to close. SetIsOpen is the way in that checks the layer and sets the flag; Open and
 * Close do the fades and leave isOpen alone, so calling them directly would let the two drift
 * apart.
 */
#include "screens/settings/SettingsMenu.h"

#include "engine/ui/CanvasGroupExtensions.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "play/GameManager.h"
#include "screens/settings/SoundSettings.h"

namespace {

constexpr float kOpenTime = 0.25f;
constexpr float kCloseTime = 0.2f;

}  // namespace

void SettingsMenu::Awake() {
    panel_.name = "settings";
    panel_.layer = PanelStack::Layer::Menu;
    // The menu leaves the board in play: a press on the board closes it and plays there.
    panel_.coversBoard = false;
    panel_.root = menuCanvasGroup ? &menuCanvasGroup->gameObject() : &gameObject();
    panel_.contains = [this](Vec2 at) { return Keeps(at); };
    panel_.dismiss = [this] { SetIsOpen(false); };
    panel_.pressedOutside = [this] { OnClickOutside(); };
    panel_.displaced = [this] { SetIsOpen(false); };
}

void SettingsMenu::OnDestroy() {
    // The entry is a member whose callbacks hold this object, so it has to leave the stack before
    // the object goes.
    PanelStack::ClosePanel(panel_);
}

void SettingsMenu::SetIsOpen(bool open) {
    // Under an overlay it stays shut.
    if (open && !isOpen && !PanelStack::CanOpenLayer(PanelStack::Layer::Menu)) return;
    isOpen = open;
    if (open)
        Open();
    else
        Close();
}

void SettingsMenu::Start() {
    if (soundSettingMenu)
        soundSettingsTransform = soundSettingMenu->gameObject().GetComponent<RectTransform>();
    // A fade of zero length hides the menu at the start.
    if (menuCanvasGroup) CanvasGroupExtensions::FadeOut(*menuCanvasGroup, 0.0f);
}

bool SettingsMenu::Keeps(Vec2 at) const {
    if (menuTransform && menuTransform->Contains(at)) return true;
    // The sound panel counts only while open, since its rectangle still exists when it is closed.
    if (soundSettingMenu && soundSettingMenu->isOpen && soundSettingsTransform &&
        soundSettingsTransform->Contains(at))
        return true;
    // A press on the control that toggles the menu is left to that control.
    return toggleTransform && toggleTransform->gameObject().ActiveInHierarchy() &&
           toggleTransform->Contains(at);
}

void SettingsMenu::Open() {
    PanelStack::OpenPanel(panel_);
    if (menuCanvasGroup) CanvasGroupExtensions::FadeIn(*menuCanvasGroup, kOpenTime);
    if (levelInfoCanvasGroup) CanvasGroupExtensions::FadeOut(*levelInfoCanvasGroup, kCloseTime);
    if (GameManager::OnMenuView.HasSubscribers()) GameManager::OnMenuView.Raise("Menu");
}

void SettingsMenu::Close() {
    PanelStack::ClosePanel(panel_);
    if (menuCanvasGroup) {
        // A plain linear fade, unlike the eased fades of the other panels.
        CanvasGroup* g = menuCanvasGroup;
        // Input goes at once, so a menu that is still fading takes no presses.
        g->interactable = false;
        g->blocksRaycasts = false;
        // A running fade is stopped first, or two would write the same alpha. Closed halfway
        // through opening, at 0.4 say, the menu fades from there.
        g->fade.Kill();
        g->fade = scene().Tweens().Value(
            &g->gameObject(), [g] { return g->alpha; }, 0.0f, kCloseTime,
            [g](float a) { g->alpha = a; });
        g->fade.SetEase(Ease::Linear);
    }
    CloseSoundPanel();
    if (levelInfoCanvasGroup) CanvasGroupExtensions::FadeIn(*levelInfoCanvasGroup, kCloseTime);
}

void SettingsMenu::OnClickOutside() {
    Log::Info("Clicked outside");
    // A press outside a closed menu must not run Close, which would fade the level info in again.
    if (!isOpen) return;
    isOpen = false;
    Close();
    CloseSoundPanel();
}

void SettingsMenu::CloseSoundPanel() {
    if (soundSettingMenu) soundSettingMenu->Close();
}
