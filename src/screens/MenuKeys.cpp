#include "screens/MenuKeys.h"

#include "engine/scene/Scene.h"
#include "screens/settings/FullscreenToggle.h"
#include "screens/levels/LevelSelector.h"
#include "screens/settings/SettingsMenu.h"
#include "ui/SpriteToggle.h"

void MenuKeys::Update() {
    const Input& input = scene().GetInput();
    // Alt as the Enter key's own event carried it: it may be up again by frame time.
    const bool enter = input.GetKeyDown(Key::Return) && input.ModifiersOf(Key::Return).alt;
    if ((input.GetKeyDown(Key::F11) || enter) && fullscreenToggle) {
        fullscreenToggle->Toggle();
    }
}
