#pragma once

// A source of the silent mixer (see HeadlessAudioDevice).

#include <memory>
#include <optional>

#include "engine/audio/AudioSource.h"
#include "platform/headless/audio/HeadlessAudioDevice.h"

class HeadlessAudioSource : public AudioSource {
public:
    explicit HeadlessAudioSource(std::shared_ptr<HeadlessAudioDevice::State> state);

    void Play() override;
    bool IsPlaying() const override;
    // How many times Play was called (tests).
    int PlayCount() const { return playCount_; }

private:
    std::shared_ptr<HeadlessAudioDevice::State> state_;
    bool playing_ = false;
    double startedAt_ = 0.0;
    std::optional<double> length_;  // of this playback, pitch applied
    int playCount_ = 0;
};
