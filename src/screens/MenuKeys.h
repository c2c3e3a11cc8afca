#pragma once

#include "engine/scene/Behaviour.h"

class FullscreenToggle;
class LevelSelector;
class SettingsMenu;
class SpriteToggle;

// Desktop keys for the menus: F11 and Alt+Enter do what a click on the full-screen switch
// does. Esc (or B on a controller), which closes the panel on top, is the panel stack's.
class MenuKeys : public Behaviour {
public:
    LevelSelector* levelSelector = nullptr;
    SettingsMenu* settingsMenu = nullptr;
    FullscreenToggle* fullscreenToggle = nullptr;

    void Update() override;
};
