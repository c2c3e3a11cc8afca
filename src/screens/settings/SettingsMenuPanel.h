#pragma once

#include "screens/settings/FeaturesPanel.h"
#include "screens/settings/SoundSettingsPanel.h"

class BoardCover;
class Button;
class CardColumns;
class CanvasGroup;
class FitCardToScreen;
class FullscreenToggle;
class RectTransform;
class SceneObject;
class SettingsMenu;

// The settings menu: a card under the HUD's settings button with the sound and features
// sections, the full-screen switch and (added by the composer) the language row.
struct SettingsMenuPanel {
    SettingsMenu* menu = nullptr;
    CanvasGroup* group = nullptr;
    RectTransform* card = nullptr;
    SceneObject* list = nullptr;  // the menu's rows, top down
    Button* soundButton = nullptr;
    Button* featuresButton = nullptr;
    Button* fullscreenButton = nullptr;
    Button* languageButton = nullptr;  // the row that opens the language panel
    FullscreenToggle* fullscreen = nullptr;
    // Keeps the card clear of the HUD's moves line and bottom buttons (wired with the HUD).
    FitCardToScreen* fit = nullptr;
    // Puts the card's two groups of rows side by side where one column would scroll.
    CardColumns* columns = nullptr;
    // Covers the board where the card would lie over it (its board wired by the composer).
    BoardCover* cover = nullptr;
    CanvasGroup* coverGroup = nullptr;
    SoundSettingsPanel sound;
    FeaturesPanel features;
};

// `toggle` is the HUD control that opens and closes the menu (may be null).
SettingsMenuPanel BuildSettingsMenu(SceneObject& canvas, RectTransform* toggle);
