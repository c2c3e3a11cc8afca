/*
 * Opens and closes the settings menu by fading canvas groups, with the level info fading the
 * opposite way. SetIsOpen stores the state and then runs Open or Close. While the menu is open,
 * Update looks for a press outside its areas and closes it through OnClickOutside, which changes
 * the same isOpen flag. Closing also closes the sound panel.
 */
#include "ui/SettingsMenu.h"

#include "board/CanvasGroupExtensions.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "play/GameManager.h"
#include "ui/SoundSettings.h"

namespace {

constexpr float kOpenTime = 0.25f;
constexpr float kCloseTime = 0.2f;

}  // namespace

// There is no check for an unchanged state: passing true twice restarts the fade, renews
// openedFrame_ and raises OnMenuView again.
void SettingsMenu::SetIsOpen(bool open) {
    isOpen = open;
    if (open)
        Open();
    else
        Close();
}

void SettingsMenu::Start() {
    if (soundSettingMenu)
        soundSettingsTransform = soundSettingMenu->gameObject().GetComponent<RectTransform>();
    // A zero-length fade, so the menu starts out hidden.
    if (menuCanvasGroup) CanvasGroupExtensions::FadeOut(*menuCanvasGroup, 0.0f);
}

void SettingsMenu::Update() {
    const Input& input = scene().GetInput();
    if (!isOpen || !input.PointerPressedThisFrame()) return;
    // A press and release in one frame (a quick tap on a slow frame) that opened the menu
    // is not a press outside it.
    if (openedFrame_ == scene().FrameCount()) return;
    // The first press event's own position wins, since the pointer may have moved on within the
    // frame; the current position is only the fallback.
    Vec2 at = input.PointerPosition();
    for (const PointerEvent& e : input.PointerEvents())
        if (e.kind == PointerEvent::Kind::Press) {
            at = e.position;
            break;
        }
    if (menuTransform && menuTransform->Contains(at)) return;
    if (soundSettingMenu && soundSettingMenu->isOpen && soundSettingsTransform &&
        soundSettingsTransform->Contains(at))
        return;
    // The toggle's rectangle counts as inside only while the toggle is active; hidden, it does not
    // shield the presses that land there.
    if (toggleTransform && toggleTransform->gameObject().ActiveInHierarchy() &&
        toggleTransform->Contains(at))
        return;
    OnClickOutside();
}

void SettingsMenu::Open() {
    openedFrame_ = scene().FrameCount();
    if (menuCanvasGroup) CanvasGroupExtensions::FadeIn(*menuCanvasGroup, kOpenTime);
    if (levelInfoCanvasGroup) CanvasGroupExtensions::FadeOut(*levelInfoCanvasGroup, kCloseTime);
    if (GameManager::OnMenuView.HasSubscribers()) GameManager::OnMenuView.Raise("Menu");
}

void SettingsMenu::Close() {
    if (menuCanvasGroup) {
        // A plain linear fade, unlike the eased fades of the other panels.
        CanvasGroup* g = menuCanvasGroup;
        // Input goes off before the fade starts, so the menu takes no presses while still visible.
        // The old fade is killed so that two tweens never drive alpha together.
        g->interactable = false;
        g->blocksRaycasts = false;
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
    if (!isOpen) return;
    isOpen = false;
    Close();
    CloseSoundPanel();
}

void SettingsMenu::CloseSoundPanel() {
    if (soundSettingMenu) soundSettingMenu->Close();
}
