/*
 * Opens the audio output and hands out sources that all share one SdlMixer, which does the work. A
 * null mixer stands for silence when SDL's audio subsystem cannot start.
 */
#include "platform/sdl/audio/SdlAudioDevice.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "platform/sdl/audio/SdlAudioSource.h"
#include "platform/sdl/audio/SdlMixer.h"

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string assetsDir, bool deferLoading) {
    bool initialised = false;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Info("No audio device, the game runs silently: {0}", SDL_GetError());
            return std::make_unique<SdlAudioDevice>(nullptr);
        }
        // Tells the mixer to shut the subsystem down at its end; one that the app had already
        // started is left running.
        initialised = true;
    }
    return std::make_unique<SdlAudioDevice>(
        std::make_shared<SdlMixer>(std::move(assetsDir), initialised, deferLoading));
}

SdlAudioDevice::SdlAudioDevice(std::shared_ptr<SdlMixer> mixer) : mixer_(std::move(mixer)) {}

SdlAudioDevice::~SdlAudioDevice() = default;

std::unique_ptr<AudioSource> SdlAudioDevice::CreateSource() {
    // The source takes a share of the mixer, so the mixer outlives this device for as long as a
    // source remains.
    return std::make_unique<SdlAudioSource>(mixer_);
}

bool SdlAudioDevice::IsOpen() const {
    return mixer_ && mixer_->IsOpen();
}

void SdlAudioDevice::BeginLoading() {
    if (mixer_) mixer_->BeginLoading();
}

unsigned long long SdlAudioDevice::PlaysStarted() const {
    return mixer_ ? mixer_->Starts() : 0;
}
