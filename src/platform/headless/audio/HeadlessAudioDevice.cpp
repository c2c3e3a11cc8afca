/*
 * Hands out silent sources and works out how long their clips last. The device and its sources
 * share one State with the clock, the clip lengths and the Played event, so a source can report a
 * start without knowing the device. Lengths are read from WAV headers on first request and then
 * kept in the map.
 */
#include "platform/headless/audio/HeadlessAudioDevice.h"

#include <array>
#include <cstdint>
#include <fstream>

#include "engine/core/Log.h"
#include "platform/headless/audio/HeadlessAudioSource.h"

namespace {

// WAV stores numbers with the lowest byte first; building them by shifts gives the same result on
// any processor.
uint32_t ReadLE32(const std::array<unsigned char, 8>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
           uint32_t(b[at + 3]) << 24;
}

// The playing time of a PCM WAV file from its header, or nothing if it is not one.
std::optional<double> WavSeconds(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size())) return std::nullopt;
    if (std::string(riff.begin(), riff.begin() + 4) != "RIFF" ||
        std::string(riff.begin() + 8, riff.end()) != "WAVE")
        return std::nullopt;
    uint32_t byteRate = 0;
    std::array<unsigned char, 8> chunk{};
    // Walks the chunks, each an 8-byte header (id, size) followed by its content, until the sample
    // data turns up.
    while (in.read(reinterpret_cast<char*>(chunk.data()), chunk.size())) {
        const std::string id(chunk.begin(), chunk.begin() + 4);
        const uint32_t size = ReadLE32(chunk, 4);
        if (id == "data") {
            // The rate comes from "fmt ", which must precede "data"; this also keeps a zero rate
            // out of the division.
            if (byteRate == 0) return std::nullopt;
            // 176400 bytes at 88200 bytes per second last 2 seconds.
            return double(size) / byteRate;
        }
        if (id == "fmt " && size >= 16) {
            std::array<unsigned char, 16> fmt{};
            if (!in.read(reinterpret_cast<char*>(fmt.data()), fmt.size())) return std::nullopt;
            byteRate = uint32_t(fmt[8]) | uint32_t(fmt[9]) << 8 | uint32_t(fmt[10]) << 16 |
                       uint32_t(fmt[11]) << 24;
            // Sixteen bytes are already read, and chunks of odd size carry a padding byte: size 18
            // skips 2 more, size 17 also 2.
            in.seekg(std::streamoff(size - 16 + (size & 1)), std::ios::cur);
        } else {
            in.seekg(std::streamoff(size + (size & 1)), std::ios::cur);
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<double> HeadlessAudioDevice::State::ClipLength(const std::string& clip) {
    auto it = lengths.find(clip);
    if (it != lengths.end()) return it->second;
    std::optional<double> length;
    if (!assetsDir.empty() && !clip.empty()) {
        length = WavSeconds(assetsDir + "/" + clip);
        if (!length) Log::Error("Could not read sound clip {0}", clip);
    }
    // A failure is stored too, so the file is not opened or logged again on the next Play.
    lengths.emplace(clip, length);
    return length;
}

HeadlessAudioDevice::HeadlessAudioDevice(std::function<double()> clock, std::string assetsDir)
    : state_(std::make_shared<State>()) {
    state_->clock = std::move(clock);
    state_->assetsDir = std::move(assetsDir);
}

std::unique_ptr<AudioSource> HeadlessAudioDevice::CreateSource() {
    // The source shares ownership of the state, so it stays usable after the device is gone.
    return std::make_unique<HeadlessAudioSource>(state_);
}

Event<const std::string&>& HeadlessAudioDevice::Played() {
    return state_->played;
}

void HeadlessAudioDevice::SetClipLength(const std::string& clip, double seconds) {
    // Replaces a stored failure as well; a playback already started keeps the length it began
    // with.
    state_->lengths[clip] = seconds;
}
