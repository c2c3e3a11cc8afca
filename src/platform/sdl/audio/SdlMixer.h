#pragma once

// The open SDL_mixer device shared by the device object and its sources: it hands out one
// mixer channel per source and keeps every loaded clip, per path and pitch. It closes the
// audio device when the last holder lets go, so sources may outlive the device object.

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class SdlMixer {
public:
    // Opens the default output; on failure the mixer stays closed and everything is silent.
    SdlMixer(std::string assetsDir, bool initialisedAudio);
    ~SdlMixer();
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    bool IsOpen() const { return open_; }
    // A channel for a new source (-1 when closed), and back when the source goes.
    int AcquireChannel();
    void ReleaseChannel(int channel);
    // The clip at `path` (relative to the assets folder) resampled so that it plays `pitch`
    // times faster, or nullptr when it cannot be loaded (logged once per clip and pitch).
    Mix_Chunk* Clip(const std::string& path, float pitch);

private:
    struct Loaded {
        std::vector<Uint8> samples;  // our own buffer for resampled clips
        Mix_Chunk* chunk = nullptr;
        ~Loaded();
    };
    Mix_Chunk* Resample(const Mix_Chunk& original, float pitch, std::vector<Uint8>& out);

    std::string assetsDir_;
    bool initialisedAudio_;  // we started SDL's audio subsystem and stop it again
    bool open_ = false;
    int frequency_ = 0;
    Uint16 format_ = 0;
    int channels_ = 0;
    int channelCount_ = 0;
    std::vector<int> freeChannels_;
    std::map<std::pair<std::string, float>, std::unique_ptr<Loaded>> clips_;
};
