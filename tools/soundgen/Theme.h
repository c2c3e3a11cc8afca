#pragma once

// The music: a calm loop in C major, soft pad chords, a round bass and a plucked pentatonic
// melody with an echo. It is rendered into a ring exactly one loop long, so whatever rings
// past the end (releases, plucks, echoes) lands at the start and the loop joins seamlessly.

#include "Synth.h"

namespace theme {

constexpr int kRate = 32000;

// One loop: 12 bars of 4 beats at 80 beats a minute, 36 s, an exact number of samples.
synth::Buffer Render();

}  // namespace theme
