/*
 * Builds the whole file in memory, a 44-byte header followed by the samples, and then writes it in
 * one go.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace wav {

namespace {

void Put(std::string& out, uint32_t value, int bytes) {
    // Lowest byte first, as WAV requires whatever the host's byte order.
    for (int i = 0; i < bytes; ++i) out.push_back(char((value >> (8 * i)) & 0xFF));
}

}  // namespace

void Write(const std::string& path, int rate, const synth::Buffer& samples) {
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own 8-byte tag and length: 44 - 8 = 36.
    Put(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    Put(out, 16, 4);  // fmt chunk size
    Put(out, 1, 2);   // PCM
    Put(out, 1, 2);   // mono
    Put(out, uint32_t(rate), 4);
    Put(out, uint32_t(rate) * 2, 4);  // bytes per second
    Put(out, 2, 2);                   // bytes per frame
    Put(out, 16, 2);                  // bits per sample
    out += "data";
    Put(out, dataBytes, 4);
    for (double s : samples) {
        // 1.0 becomes 32767 and -1.0 becomes -32767; only input beyond that range reaches the
        // clamp.
        const long q = std::clamp(std::lround(s * 32767.0), -32768l, 32767l);
        Put(out, uint32_t(int32_t(q)) & 0xFFFF, 2);
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(out.data(), std::streamsize(out.size()));
    // A failed open or write leaves the stream in a failed state, so this one check catches both.
    if (!file.flush()) throw std::runtime_error("Could not write " + path);
}

}  // namespace wav
