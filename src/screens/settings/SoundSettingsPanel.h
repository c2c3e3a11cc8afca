#pragma once

class Button;
class CanvasGroup;
class SceneObject;
class Slider;
class SoundSettings;

// The sound rows of the settings menu: music and effects, each with a volume slider and an
// on/off switch. Built as a row of the menu's list; starts hidden.
struct SoundSettingsPanel {
    SoundSettings* settings = nullptr;
    CanvasGroup* group = nullptr;
    Button* musicButton = nullptr;
    Button* effectsButton = nullptr;
    Slider* musicSlider = nullptr;
    Slider* effectsSlider = nullptr;
};

SoundSettingsPanel BuildSoundSettings(SceneObject& list);
