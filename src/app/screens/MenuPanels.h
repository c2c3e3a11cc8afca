#pragma once

// Builders of the menu panels that open over the board: the level selector and the
// settings menu with its sound and features sub-panels and the full-screen switch. Each
// builds under a canvas and wires its controller; the panels start hidden.

#include <string>

class Button;
class CameraManager;
class CanvasGroup;
class FeaturesMenu;
class FullscreenToggle;
class LevelSelector;
class RectTransform;
class SceneObject;
class SettingsMenu;
class Slider;
class SoundSettings;
class SpriteToggle;

struct LevelSelectorPanel {
    LevelSelector* selector = nullptr;
    CanvasGroup* group = nullptr;
    RectTransform* card = nullptr;     // the panel's area for the press-outside test
    RectTransform* content = nullptr;  // the scrolled grid
    Button* closeButton = nullptr;
};

struct SoundPanel {
    SoundSettings* settings = nullptr;
    CanvasGroup* group = nullptr;
    Button* musicButton = nullptr;
    Button* effectsButton = nullptr;
    Slider* musicSlider = nullptr;
    Slider* effectsSlider = nullptr;
};

struct FeaturesPanel {
    FeaturesMenu* menu = nullptr;
    CanvasGroup* group = nullptr;
    // The vertical list of its rows: later features add a row here (panel::AddRow).
    SceneObject* list = nullptr;
};

struct SettingsPanel {
    SettingsMenu* menu = nullptr;
    CanvasGroup* group = nullptr;
    RectTransform* card = nullptr;
    SceneObject* list = nullptr;  // the menu's rows, top down
    Button* soundButton = nullptr;
    Button* featuresButton = nullptr;
    Button* fullscreenButton = nullptr;
    FullscreenToggle* fullscreen = nullptr;
    SoundPanel sound;
    FeaturesPanel features;
};

LevelSelectorPanel BuildLevelSelector(SceneObject& canvas);
// `toggle` is the HUD control that opens and closes the menu (may be null).
SettingsPanel BuildSettingsMenu(SceneObject& canvas, RectTransform* toggle);
// The sub-panels, as rows of the settings menu's list.
SoundPanel BuildSoundSettings(SceneObject& list);
FeaturesPanel BuildFeaturesMenu(SceneObject& list);
