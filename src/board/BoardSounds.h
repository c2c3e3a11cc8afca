#pragma once

#include <functional>

#include "audio/AudioTypes.h"

// How the board and its pieces and tiles sound: the composer hands in what plays a sound;
// without one they stay silent (tools, tests of a lone tile).
using PlaySound = std::function<void(AudioTypes)>;
