#pragma once

// One configured sound: which AudioTypes it answers to, its group, its clip and how its
// source is set up. The source is made by the sound component; the record only borrows it.

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "audio/AudioTypes.h"
#include "audio/SoundType.h"
#include "engine/audio/AudioSource.h"

struct Sound {
    std::string name;  // for whoever fills the list; the game never reads it
    AudioTypes audioType = AudioTypes::None;
    SoundType type{};  // 0: neither group
    std::string clip;  // asset path relative to the assets folder
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    AudioSource* source = nullptr;  // owned by the sound component

    // Stores the source and sets it up: clip, volume, pitch, loop, start-when-enabled = loop.
    void AddSource(AudioSource& newSource);
    // From the start, even if it is still playing. Without a source, nothing.
    void Play();
    void ChangeVolume(float newVolume);
    void Mute(bool isMuted);
};

// Reads a record of the scene data's sound list:
// {"name": "Theme", "audioType": "BGM_Theme", "type": "BGM", "clip": "audio/bgm_theme.wav",
//  "volume": 0.6, "pitch": 1, "loop": true}
// Every field may be left out (defaults as above); audioType and type take a number or a
// name. Unknown fields and values outside volume 0..1 or pitch 0.1..3 are errors, so a typo
// in the scene data does not pass unnoticed.
void from_json(const nlohmann::json& j, Sound& sound);
