#pragma once

// A source on its own SDL_mixer channel. Muting sets the channel's volume to 0 and leaves the
// clip running, so unmuting resumes it where it is. A looping source at its own pitch is
// music: it streams from its file instead of being decoded whole. Any other clip is decoded
// by the mixer's worker; a play asked for before loading begins starts when it has.

#include <SDL_mixer.h>

#include <memory>

#include "engine/audio/AudioSource.h"

class SdlMixer;

class SdlAudioSource : public AudioSource {
public:
    explicit SdlAudioSource(std::shared_ptr<SdlMixer> mixer);
    ~SdlAudioSource() override;

    void Play() override;
    // True from Play on, also while the play waits for its clip.
    bool IsPlaying() const override;

    // Starts the clip now (for a play that waited, once loading begins).
    void Start();

protected:
    void OnClipChanged() override { chunk_ = nullptr, music_ = nullptr, loaded_ = false; }
    void OnLevelChanged() override;

private:
    std::shared_ptr<SdlMixer> mixer_;
    int channel_ = -1;
    Mix_Chunk* chunk_ = nullptr;  // owned by the mixer
    Mix_Music* music_ = nullptr;  // owned by the mixer
    bool loaded_ = false;
};
