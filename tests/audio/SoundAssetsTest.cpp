/*
 * Checks the sound files in the assets folder directly, without the game's audio code. Read turns
 * a WAV file into a Wav, reporting format faults as test failures and returning whatever it has so
 * far, so its callers must cope with an empty result. ExpectCleanPcm then applies the limits that
 * effects and music share. The effects test adds a length limit and silent ends; the music test
 * adds a file size limit and measures the join at the loop point.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Wav {
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::vector<int16_t> samples;
    // Right for mono clips only, since samples of all channels are counted together.
    double Seconds() const { return double(samples.size()) / rate; }
};

// Reads a little-endian number: the bytes 44 AC 00 00 (hex) give 0xAC44, which is 44100. The cast
// to uint8_t keeps a byte above 127 from being sign-extended into the higher bits. The caller
// makes sure the bytes exist.
uint32_t Le(const std::string& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= uint32_t(uint8_t(b[at + i])) << (8 * i);
    return v;
}

// A strict reader: the chunks must be well formed and the data chunk complete.
Wav Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Wav wav;
    // A file that cannot be opened reads as an empty string and is caught here too, before Le
    // indexes into the header.
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
        ADD_FAILURE() << path << " is not a RIFF WAVE file";
        return wav;
    }
    EXPECT_EQ(Le(b, 4, 4), b.size() - 8) << "RIFF size of " << path;
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        const uint32_t size = Le(b, at + 4, 4);
        if (at + 8 + size > b.size()) {
            ADD_FAILURE() << path << ": chunk " << id << " runs past the end";
            return wav;
        }
        if (id == "fmt ") {
            wav.format = int(Le(b, at + 8, 2));
            wav.channels = int(Le(b, at + 10, 2));
            wav.rate = int(Le(b, at + 12, 4));
            wav.bits = int(Le(b, at + 22, 2));
            // Bytes per second must agree with the other fields: 44100 Hz, mono, 16 bits gives
            // 88200.
            EXPECT_EQ(Le(b, at + 16, 4), uint32_t(wav.rate * wav.channels * wav.bits / 8));
            haveFormat = true;
        } else if (id == "data") {
            EXPECT_TRUE(haveFormat) << path << ": data before fmt";
            for (size_t i = 0; i + 1 < size; i += 2)
                wav.samples.push_back(int16_t(Le(b, at + 8 + i, 2)));
        }
        // Chunks start on even offsets, so an odd size is followed by a pad byte: size 5 advances
        // by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return wav;
}

std::string AudioPath(const std::string& file) {
    return std::string(KINGSWAY_SOURCE_DIR) + "/assets/audio/" + file;
}

double PeakDb(const Wav& wav) {
    int peak = 0;
    for (int16_t s : wav.samples) peak = std::max(peak, std::abs(int(s)));
    // Decibels relative to full scale: a peak of 23197 is about -3 dB. Silence gives minus
    // infinity, which fails the range check in ExpectCleanPcm.
    return 20.0 * std::log10(peak / 32768.0);
}

void ExpectCleanPcm(const Wav& wav) {
    EXPECT_EQ(wav.format, 1) << "PCM";
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.bits, 16);
    EXPECT_TRUE(wav.rate == 32000 || wav.rate == 44100) << wav.rate;
    // Must come before the minimum and maximum are dereferenced, as an empty vector has neither.
    ASSERT_FALSE(wav.samples.empty());
    const auto [low, high] = std::minmax_element(wav.samples.begin(), wav.samples.end());
    EXPECT_GT(*low, -32767) << "clipped";
    EXPECT_LT(*high, 32767) << "clipped";
    EXPECT_NEAR(PeakDb(wav), -3.0, 1.0);
}

TEST(SoundAssets, EveryEffectIsAShortCleanClipThatStartsAndEndsInSilence) {
    const char* effects[] = {
        "sfx_menu_click.wav",     "sfx_piece_pick.wav",   "sfx_piece_move.wav",
        "sfx_level_complete.wav", "sfx_spin.wav",         "sfx_flip.wav",
        "sfx_trigger_press.wav",  "sfx_trigger_move.wav", "sfx_piece_release.wav",
        "sfx_king_movement.wav",
    };
    for (const char* file : effects) {
        SCOPED_TRACE(file);
        const Wav wav = Read(AudioPath(file));
        ExpectCleanPcm(wav);
        // The fatal assertion in ExpectCleanPcm leaves only that function, so emptiness is tested
        // again before front and back are used.
        if (wav.samples.empty()) continue;
        EXPECT_LT(wav.Seconds(), 1.0);
        EXPECT_EQ(wav.samples.front(), 0);
        EXPECT_EQ(wav.samples.back(), 0);
    }
}

TEST(SoundAssets, TheMusicIsALongCleanLoopWhoseEndsJoinWithoutAJump) {
    const std::string path = AudioPath("bgm_theme.wav");
    const Wav wav = Read(path);
    ExpectCleanPcm(wav);
    ASSERT_GT(wav.samples.size(), 2000u);
    EXPECT_GE(wav.Seconds(), 30.0);
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    // Opened at its end, so the position is the file size. Thirty seconds of 16-bit mono at 44100
    // Hz takes about 2.6 million bytes, which fits.
    EXPECT_LT(file.tellg(), std::streampos(3 * 1024 * 1024));

    // Across the loop point the signal moves no more than it does just before and after it.
    const auto& s = wav.samples;
    // The largest step between neighbouring samples in roughly the first and last thousand. The
    // step from the last sample back to the first may not exceed it, or the loop would click.
    int largestNearby = 0;
    for (size_t i = 1; i < 1000; ++i) {
        largestNearby = std::max(largestNearby, std::abs(s[i] - s[i - 1]));
        largestNearby = std::max(largestNearby, std::abs(s[s.size() - i] - s[s.size() - i - 1]));
    }
    EXPECT_LE(std::abs(s.front() - s.back()), largestNearby);
    // A steady level on both sides: no fade out before the loop point, no fade in after it.
    auto rms = [&](size_t from, size_t count) {
        double sum = 0.0;
        for (size_t i = from; i < from + count; ++i) sum += double(s[i]) * s[i];
        return std::sqrt(sum / count);
    };
    // A quarter of a second, 11025 samples at 44100 Hz. Each end must keep more than a quarter of
    // the level found in the middle.
    const size_t quarter = size_t(wav.rate) / 4;
    EXPECT_GT(rms(0, quarter), 0.25 * rms(s.size() / 2, quarter));
    EXPECT_GT(rms(s.size() - quarter, quarter), 0.25 * rms(s.size() / 2, quarter));
}

}  // namespace
