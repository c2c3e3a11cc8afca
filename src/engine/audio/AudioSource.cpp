#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <utility>

namespace {

// Clamps, and turns NaN into the lower bound so a bad value can never reach the mixer.
float Bound(float value, float low, float high) {
    if (!(value >= low)) return low;
    return std::min(value, high);
}

}  // namespace

void AudioSource::SetClip(std::string clip) {
    if (clip == clip_) return;
    clip_ = std::move(clip);
    OnClipChanged();
}

void AudioSource::SetVolume(float volume) {
    volume_ = Bound(volume, 0.0f, 1.0f);
    OnLevelChanged();
}

void AudioSource::SetPitch(float pitch) {
    const float bounded = Bound(pitch, 0.1f, 3.0f);
    if (bounded == pitch_) return;
    pitch_ = bounded;
    OnClipChanged();
}

void AudioSource::SetMute(bool mute) {
    if (mute == mute_) return;
    mute_ = mute;
    OnLevelChanged();
}
