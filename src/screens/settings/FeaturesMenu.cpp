/*
 * Keeps an open flag and fades the panel's group to match; the flag changes at once, before the
 * fade ends and even without a group.
 */
#include "screens/settings/FeaturesMenu.h"

#include "engine/ui/CanvasGroupExtensions.h"
#include "screens/hud/UIManager.h"

namespace {
constexpr float kOpenTime = 0.25f;
constexpr float kCloseTime = 0.2f;
}  // namespace

void FeaturesMenu::Start() {
    if (menuCanvas) CanvasGroupExtensions::FadeOut(*menuCanvas, 0.0f);
}

void FeaturesMenu::Toggle() {
    // Only the toggle makes the click sound; direct calls to Open or Close are silent.
    if (UIManager::Instance) UIManager::Instance->PlaySFX();
    if (isOpen)
        Close();
    else
        Open();
}

void FeaturesMenu::Open() {
    isOpen = true;
    if (menuCanvas) CanvasGroupExtensions::FadeIn(*menuCanvas, kOpenTime);
}

void FeaturesMenu::Close() {
    isOpen = false;
    if (menuCanvas) CanvasGroupExtensions::FadeOut(*menuCanvas, kCloseTime);
}
