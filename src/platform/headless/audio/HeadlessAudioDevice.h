#pragma once

// The silent mixer of headless runs and tests. Its sources keep every setting and a
// "playing" state, and each Play is announced through Played() with the source's label, so
// the trace can say which sound started. With a clock and a known clip length, a source
// that does not loop stops playing once its clip (shortened by the pitch) has run out;
// without them it stays playing.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Event.h"

class HeadlessAudioDevice : public AudioDevice {
public:
    // `clock` gives the game time in seconds; `assetsDir`, when not empty, is where clip
    // lengths are read from (WAV headers; a clip that cannot be read is logged once).
    explicit HeadlessAudioDevice(std::function<double()> clock = {}, std::string assetsDir = {});

    std::unique_ptr<AudioSource> CreateSource() override;

    // Raised on every Play with the source's label.
    Event<const std::string&>& Played();
    // Overrides the length of a clip (tests).
    void SetClipLength(const std::string& clip, double seconds);

    struct State {
        std::function<double()> clock;
        std::string assetsDir;
        std::map<std::string, std::optional<double>> lengths;
        Event<const std::string&> played;
        std::optional<double> ClipLength(const std::string& clip);
    };

private:
    std::shared_ptr<State> state_;
};
