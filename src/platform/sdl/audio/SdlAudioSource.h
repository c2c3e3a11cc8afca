#pragma once

// A source on its own SDL_mixer channel. Muting sets the channel's volume to 0 and leaves the
// clip running, so unmuting resumes it where it is. The clip is loaded on the first Play after
// the clip or pitch changed.

#include <SDL_mixer.h>

#include <memory>

#include "engine/audio/AudioSource.h"

class SdlMixer;

class SdlAudioSource : public AudioSource {
public:
    explicit SdlAudioSource(std::shared_ptr<SdlMixer> mixer);
    ~SdlAudioSource() override;

    void Play() override;
    bool IsPlaying() const override;

protected:
    void OnClipChanged() override { chunk_ = nullptr, loaded_ = false; }
    void OnLevelChanged() override;

private:
    std::shared_ptr<SdlMixer> mixer_;
    int channel_ = -1;
    Mix_Chunk* chunk_ = nullptr;  // owned by the mixer
    bool loaded_ = false;
};
