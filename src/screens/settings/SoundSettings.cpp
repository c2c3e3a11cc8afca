/*
 * Keeps four things in agreement for music and for effects: the switch's picture, the slider, the
 * stored setting in DataManager and the output in SoundManager. A switch press flips the stored
 * flag and then moves the slider, so the slider's change handler runs as part of the press and
 * sets the volume. A dragged slider enters at that same handler. Awake has to subscribe before
 * Start sets the sliders, or the stored volumes would not reach the handlers.
 */
#include "screens/settings/SoundSettings.h"

#include "audio/SoundManager.h"
#include "engine/ui/CanvasGroupExtensions.h"
#include "data/DataManager.h"
#include "engine/ui/Slider.h"
#include "ui/SpriteToggle.h"
#include "screens/hud/UIManager.h"

namespace {

constexpr float kOpenTime = 0.25f;
constexpr float kCloseTime = 0.2f;

void Click() {
    if (UIManager::Instance) UIManager::Instance->PlaySFX();
}

}  // namespace

void SoundSettings::Awake() {
    // Every change of a slider's value reaches its handler, whoever made it.
    if (musicSlider)
        musicChanged_ =
            musicSlider->OnValueChanged.Subscribe([this](float) { MusicSliderChange(); });
    if (effectsSlider)
        effectsChanged_ =
            effectsSlider->OnValueChanged.Subscribe([this](float) { EfffectsSliderChange(); });
}

void SoundSettings::Start() {
    // Zero seconds hides the panel at once, in line with isOpen, which starts false.
    if (soundSettingsCanvas) CanvasGroupExtensions::FadeOut(*soundSettingsCanvas, 0.0f);
    DataManager* data = DataManager::Instance;
    if (!data) return;
    // SetSwap takes the inverse of the stored flag: the swapped picture stands for off.
    if (musicToggle) musicToggle->SetSwap(!data->MusicOn());
    if (effectsToggle) effectsToggle->SetSwap(!data->EffectsOn());
    // A slider whose value differs from its scene value notifies its handler, which sets
    // the group's volume; an equal one leaves the sources at their own volumes.
    if (musicSlider) musicSlider->SetValue(data->MusicOn() ? data->MusicVolume() : 0.0f);
    if (effectsSlider) effectsSlider->SetValue(data->EffectsOn() ? data->EffectsVolume() : 0.0f);
}

// Goes by isOpen, which flips as a fade begins, so a press during a fade starts the opposite one.
void SoundSettings::Toggle() {
    Click();
    if (isOpen)
        Close();
    else
        Open();
}

void SoundSettings::Open() {
    isOpen = true;
    if (soundSettingsCanvas) CanvasGroupExtensions::FadeIn(*soundSettingsCanvas, kOpenTime);
}

void SoundSettings::Close() {
    isOpen = false;
    if (soundSettingsCanvas) CanvasGroupExtensions::FadeOut(*soundSettingsCanvas, kCloseTime);
}

void SoundSettings::ToggleMusic() {
    Click();
    DataManager* data = DataManager::Instance;
    if (!data) return;
    data->SetMusicOn(!data->MusicOn());
    if (musicToggle) musicToggle->SetSwap(!data->MusicOn());
    // Off moves the slider to 0, and its handler then leaves the stored volume alone. With 0.6
    // stored, off gives slider 0 and store 0.6, and on brings the slider back to 0.6.
    if (musicSlider) musicSlider->SetValue(data->MusicOn() ? data->MusicVolume() : 0.0f);
    // Reads the flag again after the slider's handler may have written it, and mutes even when
    // there is no slider.
    if (SoundManager::Instance) SoundManager::Instance->MuteBGM(!data->MusicOn());
}

void SoundSettings::ToggleEffects() {
    Click();
    DataManager* data = DataManager::Instance;
    if (!data) return;
    data->SetEffectsOn(!data->EffectsOn());
    if (effectsToggle) effectsToggle->SetSwap(!data->EffectsOn());
    if (effectsSlider) effectsSlider->SetValue(data->EffectsOn() ? data->EffectsVolume() : 0.0f);
    if (SoundManager::Instance) SoundManager::Instance->MuteSFX(!data->EffectsOn());
}

// A slider moved above 0 also unmutes its group: the switch then shows "on", the store
// says on, and the player hears it (only the switches ever mute).
void SoundSettings::MusicSliderChange() {
    DataManager* data = DataManager::Instance;
    if (!data || !musicSlider) return;
    const float v = musicSlider->Value();
    // At 0 just the flag changes, so the last volume above 0 stays stored for the switch to bring
    // back.
    if (v <= 0.0f) {
        data->SetMusicOn(false);
    } else {
        data->SetMusicOn(true);
        data->SetMusicVolume(v);
    }
    if (musicToggle) musicToggle->SetSwap(!data->MusicOn());
    if (SoundManager::Instance) {
        SoundManager::Instance->ChangeBGMVolume(v);
        if (v > 0.0f) SoundManager::Instance->MuteBGM(false);
    }
}

void SoundSettings::EfffectsSliderChange() {
    DataManager* data = DataManager::Instance;
    if (!data || !effectsSlider) return;
    const float v = effectsSlider->Value();
    if (v <= 0.0f) {
        data->SetEffectsOn(false);
    } else {
        data->SetEffectsOn(true);
        data->SetEffectsVolume(v);
    }
    if (effectsToggle) effectsToggle->SetSwap(!data->EffectsOn());
    if (SoundManager::Instance) {
        SoundManager::Instance->ChangeSFXVolume(v);
        if (v > 0.0f) SoundManager::Instance->MuteSFX(false);
    }
}
