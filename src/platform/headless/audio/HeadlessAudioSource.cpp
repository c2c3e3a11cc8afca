/*
 * Simulates playback by time alone: Play notes the start and the length, and IsPlaying compares
 * them with the clock when asked.
 */
#include "platform/headless/audio/HeadlessAudioSource.h"

#include <utility>

HeadlessAudioSource::HeadlessAudioSource(std::shared_ptr<HeadlessAudioDevice::State> state)
    : state_(std::move(state)) {}

void HeadlessAudioSource::Play() {
    ++playCount_;
    playing_ = true;
    startedAt_ = state_->clock ? state_->clock() : 0.0;
    length_.reset();
    if (state_->clock && !Clip().empty()) {
        // A 2 second clip at pitch 1.25 lasts 1.6 seconds.
        if (auto seconds = state_->ClipLength(Clip())) length_ = *seconds / Pitch();
    }
    // Raised last, so listeners find the new playback already set up.
    state_->played.Raise(Label());
}

bool HeadlessAudioSource::IsPlaying() const {
    if (!playing_) return false;
    // A length is set only when there is a clock, so the call below needs no check.
    if (Loop() || !length_) return true;
    return state_->clock() - startedAt_ < *length_;
}
