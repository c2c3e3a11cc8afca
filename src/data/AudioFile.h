#pragma once

#include <string>
#include <vector>

#include "audio/AudioTypes.h"

// One entry of the audio-file catalogue: the clips (asset names) of one sound.
struct AudioFile {
    AudioTypes type = AudioTypes::None;
    std::string file;
    std::vector<std::string> variants;  // further clips for the same sound
};
