#pragma once

#include "engine/scene/Behaviour.h"

class FullscreenToggle;
class LevelSelector;
class SettingsMenu;
class SpriteToggle;

// Desktop keys for the menus: Esc (or B on a controller) closes the open panel (the level selector, else the
// settings menu with its sound panel) and otherwise does nothing; F11 and Alt+Enter do
// what a click on the full-screen switch does.
class MenuKeys : public Behaviour {
public:
    LevelSelector* levelSelector = nullptr;
    SettingsMenu* settingsMenu = nullptr;
    FullscreenToggle* fullscreenToggle = nullptr;

    void Update() override;
};
