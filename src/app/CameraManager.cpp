/*
 * Puts the game in a window or full screen through Display::Instance, from the stored setting on
 * the first frame and on request later. Awake decides whether this object is the one in use; Start
 * and OnDestroy rely on the flag it leaves. Without a display, both setters do nothing.
 */
#include "app/CameraManager.h"

#include <cmath>

#include "data/DataManager.h"
#include "engine/display/Display.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SingleInstance.h"

void CameraManager::Awake() {
    duplicate_ = !BecomeSingleInstance(Instance, *this);
}

void CameraManager::Start() {
    if (duplicate_ || !DataManager::Instance) return;
    if (Display::Instance && Display::Instance->startupModeFixed) return;
    if (!DataManager::Instance->Fullscreen()) SetWindowed();
}

void CameraManager::OnDestroy() {
    if (Instance == this && !duplicate_) Instance = nullptr;
}

Vec2 CameraManager::WindowedSize(Vec2 native) {
    const long nativeWidth = std::lround(native.x), nativeHeight = std::lround(native.y);
    if (nativeHeight <= 0) return {};
    const long height = std::lround(0.8 * static_cast<double>(nativeHeight));
    // Multiplied before dividing, so whole-number division loses less than one pixel: 1920x1080
    // gives a height of 864 and a width of 864 * 1920 / 1080 = 1536.
    const long width = height * nativeWidth / nativeHeight;
    return {static_cast<float>(width), static_cast<float>(height)};
}

void CameraManager::SetWindowed() {
    if (!Display::Instance) return;
    const Vec2 size = WindowedSize(Display::Instance->NativeSize());
    Display::Instance->SetWindowed(static_cast<int>(size.x), static_cast<int>(size.y));
}

void CameraManager::SetFullscreen() {
    if (!Display::Instance) return;
    const Vec2 native = Display::Instance->NativeSize();
    Display::Instance->SetFullscreen(static_cast<int>(native.x), static_cast<int>(native.y));
}
