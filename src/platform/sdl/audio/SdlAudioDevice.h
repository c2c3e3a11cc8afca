#pragma once

// The real mixer: SDL_mixer with one channel per source. Without a usable audio device the
// game runs on silently (one log line); a clip that cannot be loaded leaves its source silent
// (one error line).

#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"

class SdlMixer;

class SdlAudioDevice : public AudioDevice {
public:
    // Opens the default output; SDL's audio subsystem is started here if the app has not.
    // `assetsDir` is the folder clip paths are relative to. With `deferLoading` no effect is
    // decoded before BeginLoading (the game calls it once its first frame is on screen).
    static std::unique_ptr<SdlAudioDevice> Open(std::string assetsDir = "assets",
                                                bool deferLoading = false);

    explicit SdlAudioDevice(std::shared_ptr<SdlMixer> mixer);
    ~SdlAudioDevice() override;

    std::unique_ptr<AudioSource> CreateSource() override;
    // False when the game is silent for want of a device.
    bool IsOpen() const;
    // Decodes the effects on the mixer's worker and starts the plays that waited for them.
    void BeginLoading();
    // How many plays reached the device so far.
    unsigned long long PlaysStarted() const;

private:
    std::shared_ptr<SdlMixer> mixer_;
};
