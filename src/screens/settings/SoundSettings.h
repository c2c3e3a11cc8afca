#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"

class CanvasGroup;
class Slider;
class SpriteToggle;

// The sound sub-panel of the settings menu: music and effects switches and volume sliders.
// It keeps the stored sound settings and the sound component in step, and on its first
// frame hands the stored settings to the sound component through its sliders.
class SoundSettings : public Behaviour {
public:
    CanvasGroup* soundSettingsCanvas = nullptr;
    SpriteToggle* musicToggle = nullptr;
    SpriteToggle* effectsToggle = nullptr;
    Slider* musicSlider = nullptr;
    Slider* effectsSlider = nullptr;
    bool isOpen = false;

    void Awake() override;
    void Start() override;

    void Toggle();
    void Open();
    void Close();
    void ToggleMusic();
    void ToggleEffects();
    void MusicSliderChange();
    void EfffectsSliderChange();

private:
    Subscription musicChanged_, effectsChanged_;
};
