#include "platform/sdl/audio/SdlAudioSource.h"

#include <cmath>

#include "platform/sdl/audio/SdlMixer.h"

SdlAudioSource::SdlAudioSource(std::shared_ptr<SdlMixer> mixer) : mixer_(std::move(mixer)) {
    if (mixer_) channel_ = mixer_->AcquireChannel();
    OnLevelChanged();
}

SdlAudioSource::~SdlAudioSource() {
    if (mixer_) mixer_->ReleaseChannel(channel_);
}

void SdlAudioSource::Play() {
    if (channel_ < 0) return;
    if (!loaded_) {
        chunk_ = mixer_->Clip(Clip(), Pitch());
        loaded_ = true;
    }
    if (!chunk_) return;
    OnLevelChanged();
    Mix_PlayChannel(channel_, chunk_, Loop() ? -1 : 0);
}

bool SdlAudioSource::IsPlaying() const {
    return channel_ >= 0 && Mix_Playing(channel_) != 0;
}

void SdlAudioSource::OnLevelChanged() {
    if (channel_ < 0) return;
    const int level = Mute() ? 0 : static_cast<int>(std::lround(Volume() * MIX_MAX_VOLUME));
    Mix_Volume(channel_, level);
}
