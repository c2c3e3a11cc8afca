#pragma once

// Plays the game's music and effects. Every configured sound gets its own source when the
// component wakes, so asking for a sound that is still playing restarts it, while different
// sounds overlap. The settings panel mutes and sets the volume of a whole group at once.
// The music starts on the component's first frame.

#include <memory>
#include <vector>

#include "audio/AudioTypes.h"
#include "audio/Sound.h"
#include "audio/SoundType.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Behaviour.h"

class SoundManager : public Behaviour {
public:
    static inline SoundManager* Instance = nullptr;

    SoundManager() = default;
    ~SoundManager() override;
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // In the order of the scene data; fill before the component wakes.
    std::vector<Sound> sounds;

    // Registers the first instance, lifts its object to the top level and sets up the
    // sources. A later duplicate stays unregistered and makes no sources.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // One new source per record, from AudioDevice::Instance (none when there is no device).
    void LoadSounds();
    // The first record carrying `type`, from the start; no record: nothing.
    void Play(AudioTypes type);
    // Plays through the running instance; nothing when there is none (tests, tools).
    static void PlayOnInstance(AudioTypes type);
    // The records of that group, in list order.
    std::vector<Sound*> SoundsByType(SoundType type);
    void MuteBGM(bool isMuted);
    void MuteSFX(bool isMuted);
    // Replaces the volume of every source of the group (not scaled by the record's own).
    void ChangeBGMVolume(float volume);
    void ChangeSFXVolume(float volume);

private:
    // The sources sit on this component, one per record of `sounds`.
    std::vector<std::unique_ptr<AudioSource>> sources_;
};
