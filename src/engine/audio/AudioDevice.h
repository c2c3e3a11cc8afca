#pragma once

// The platform's mixer: it makes audio sources and mixes every one that is playing. The app
// creates one backend (real or silent) and registers it as Instance; game code only asks it
// for sources. Sources may safely outlive the device object.

#include <memory>

#include "engine/audio/AudioSource.h"

class AudioDevice {
public:
    AudioDevice() = default;
    virtual ~AudioDevice() {
        if (Instance == this) Instance = nullptr;
    }
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    virtual std::unique_ptr<AudioSource> CreateSource() = 0;

    static inline AudioDevice* Instance = nullptr;
};
