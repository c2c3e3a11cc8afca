#pragma once

// The short effects, each under a second, each with a soft attack and a release that ends
// in silence.

#include "Synth.h"

namespace effects {

constexpr int kRate = 44100;

synth::Buffer MenuClick();
synth::Buffer PiecePick();
synth::Buffer PieceMove();
synth::Buffer LevelComplete();
synth::Buffer Spin();
synth::Buffer Flip();
synth::Buffer TriggerPress();
synth::Buffer TriggerMove();
synth::Buffer PieceRelease();
synth::Buffer KingMovement();

}  // namespace effects
