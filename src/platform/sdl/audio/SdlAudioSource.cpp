/*
 * Plays one clip through a channel borrowed from the shared mixer for the source's lifetime. Play
 * either leaves Start queued in the mixer or runs it at once, and Start picks the music stream or
 * a decoded chunk. A negative channel means there is no output, and playing then does nothing.
 */
#include "platform/sdl/audio/SdlAudioSource.h"

#include <cmath>

#include "platform/sdl/audio/SdlMixer.h"

SdlAudioSource::SdlAudioSource(std::shared_ptr<SdlMixer> mixer) : mixer_(std::move(mixer)) {
    if (mixer_) channel_ = mixer_->AcquireChannel(*this);
    OnLevelChanged();
}

SdlAudioSource::~SdlAudioSource() {
    if (mixer_) mixer_->ReleaseChannel(*this, channel_);
}

void SdlAudioSource::Play() {
    if (channel_ < 0) return;
    if (mixer_->QueuePlay(*this, [this] { Start(); })) return;
    Start();
}

void SdlAudioSource::Start() {
    if (channel_ < 0) return;
    if (SdlMixer::Streams(*this) && mixer_->TakeMusic(*this)) {
        if (!loaded_) music_ = mixer_->Music(Clip()), loaded_ = true;
        if (!music_) return;
        OnLevelChanged();
        if (Mix_PlayMusic(music_, -1) == 0) mixer_->CountStart();
        return;
    }
    // Also reached by a looping source while another one holds the single music stream: it then
    // loops as a decoded clip. A non-null music_ is left from streaming, so the chunk still has to
    // be fetched.
    if (!loaded_ || music_)
        chunk_ = mixer_->Clip(Clip(), Pitch()), music_ = nullptr, loaded_ = true;
    if (!chunk_) return;
    OnLevelChanged();
    if (Mix_PlayChannel(channel_, chunk_, Loop() ? -1 : 0) >= 0) mixer_->CountStart();
}

bool SdlAudioSource::IsPlaying() const {
    if (channel_ < 0) return false;
    if (mixer_->IsQueued(*this)) return true;
    if (mixer_->OwnsMusic(*this) && music_ && Mix_PlayingMusic()) return true;
    return Mix_Playing(channel_) != 0;
}

void SdlAudioSource::OnLevelChanged() {
    if (channel_ < 0) return;
    const int level = Mute() ? 0 : static_cast<int>(std::lround(Volume() * MIX_MAX_VOLUME));
    Mix_Volume(channel_, level);
    // SDL_mixer keeps the music's volume apart from the channels', so only the source that owns
    // the stream may set it.
    if (mixer_->OwnsMusic(*this)) Mix_VolumeMusic(level);
}
