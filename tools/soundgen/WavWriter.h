#pragma once

// Writes mono 16-bit PCM WAV files.

#include <string>

#include "Synth.h"

namespace wav {

// Samples are -1..1; anything beyond is clipped (the generator keeps well inside).
// Throws std::runtime_error when the file cannot be written.
void Write(const std::string& path, int rate, const synth::Buffer& samples);

}  // namespace wav
