/*
 * Keeps one active sound manager, gives its configured sounds their sources and plays, mutes or
 * sets volumes by sound or by group. Awake must load the sources before Start asks for the theme.
 */
#include "audio/SoundManager.h"

#include "engine/audio/AudioDevice.h"
#include "engine/scene/SceneObject.h"

void SoundManager::Awake() {
    // A second manager stops here without loading sources, so it does not replace the first or
    // double its sounds.
    if (Instance) return;
    gameObject().SetParent(nullptr);
    Instance = this;
    LoadSounds();
}

void SoundManager::PlayOnInstance(AudioTypes type) {
    if (Instance != nullptr) Instance->Play(type);
}

void SoundManager::Start() {
    Play(AudioTypes::BGM_Theme);
}

void SoundManager::OnDestroy() {
    // The check keeps a second manager from clearing the first one's pointer when it goes away.
    if (Instance == this) Instance = nullptr;
}

SoundManager::~SoundManager() {
    if (Instance == this) Instance = nullptr;
}

void SoundManager::LoadSounds() {
    AudioDevice* device = AudioDevice::Instance;
    // Without an audio device the sounds keep no source, and later calls on them have no effect.
    if (!device) return;
    for (auto& sound : sounds) {
        sources_.push_back(device->CreateSource());
        sound.AddSource(*sources_.back());
    }
}

// The first record with this type wins; later duplicates are not played.
void SoundManager::Play(AudioTypes type) {
    if (type == AudioTypes::None) return;  // names no sound, even on a half-filled record
    for (auto& sound : sounds) {
        if (sound.audioType == type) {
            sound.Play();
            return;
        }
    }
}

// The pointers lead into `sounds`, so they must not be kept across a change to that list. The
// callers below use them at once.
std::vector<Sound*> SoundManager::SoundsByType(SoundType type) {
    std::vector<Sound*> found;
    for (auto& sound : sounds)
        if (sound.type == type) found.push_back(&sound);
    return found;
}

void SoundManager::MuteBGM(bool isMuted) {
    for (Sound* sound : SoundsByType(SoundType::BGM)) sound->Mute(isMuted);
}

void SoundManager::MuteSFX(bool isMuted) {
    for (Sound* sound : SoundsByType(SoundType::SFX)) sound->Mute(isMuted);
}

void SoundManager::ChangeBGMVolume(float volume) {
    for (Sound* sound : SoundsByType(SoundType::BGM)) sound->ChangeVolume(volume);
}

void SoundManager::ChangeSFXVolume(float volume) {
    for (Sound* sound : SoundsByType(SoundType::SFX)) sound->ChangeVolume(volume);
}
