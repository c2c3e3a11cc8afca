/*
 * Shows the display's mode on the icon by asking again every frame, and flips it on a press.
 */
#include "screens/settings/FullscreenToggle.h"

#include "data/DataManager.h"
#include "engine/display/Display.h"
#include "engine/scene/SceneObject.h"
#include "ui/SpriteToggle.h"
#include "screens/hud/UIManager.h"

bool FullscreenToggle::IsFullscreen() {
    if (Display::Instance) return Display::Instance->IsFullscreen();
    return DataManager::Instance && DataManager::Instance->Fullscreen();
}

void FullscreenToggle::Show() {
    if (st) st->SetSwap(!IsFullscreen());
}

void FullscreenToggle::Start() {
    st = gameObject().GetComponent<SpriteToggle>();
    Show();
}

void FullscreenToggle::Update() {
    // The mode can change from outside the switch (a key, the window manager).
    Show();
}

void FullscreenToggle::Toggle() {
    if (UIManager::Instance) UIManager::Instance->PlaySFX();
    DataManager* data = DataManager::Instance;
    if (!data) return;
    // The new value is the opposite of the mode in use, not of the stored one: windowed now with
    // full screen stored stores full screen again.
    data->SetFullscreen(!IsFullscreen());
    // Without a handler the choice is only stored.
    if (!applyMode) return;
    applyMode(data->Fullscreen());
    Show();
}
