#include "Theme.h"

#include <array>
#include <cmath>
#include <vector>

namespace theme {

namespace {

using synth::Buffer;
using synth::kTwoPi;
using synth::MidiToHz;
using synth::SmoothStep;

constexpr size_t kBeat = 24000;  // 80 bpm at 32 kHz
constexpr size_t kEighth = kBeat / 2;
constexpr size_t kBar = 4 * kBeat;
constexpr size_t kBars = 12;
constexpr size_t kLoop = kBars * kBar;

// Adds a voice sample by sample into the ring; `length` may run past the loop's end.
template <class Voice>
void AddRing(Buffer& ring, size_t start, size_t length, Voice voice) {
    for (size_t i = 0; i < length; ++i) ring[(start + i) % ring.size()] += voice(double(i) / kRate);
}

// Slow attack and release, three slightly detuned sines for a gentle chorus.
void AddPad(Buffer& ring, size_t start, double hold, double midi, double amp) {
    const double f = MidiToHz(midi), attack = 0.8, release = 1.6;
    AddRing(ring, start, synth::Samples(hold + release, kRate), [=](double t) {
        const double env = SmoothStep(t / attack) * (1.0 - SmoothStep((t - hold) / release));
        const double body = std::sin(kTwoPi * f * t) + 0.7 * std::sin(kTwoPi * f * 1.004 * t) +
                            0.7 * std::sin(kTwoPi * f * 0.996 * t);
        const double overtones =
            0.35 * std::sin(kTwoPi * 2 * f * t) + 0.1 * std::sin(kTwoPi * 3 * f * t);
        return amp * env * (body / 2.4 + overtones / 2.4);
    });
}

// A round bass note that settles after its attack.
void AddBass(Buffer& ring, size_t start, double hold, double midi, double amp) {
    const double f = MidiToHz(midi), release = 0.35;
    AddRing(ring, start, synth::Samples(hold + release, kRate), [=](double t) {
        const double env = SmoothStep(t / 0.03) * (0.65 + 0.35 * std::exp(-t / 0.4)) *
                           (1.0 - SmoothStep((t - hold) / release));
        return amp * env *
               (std::sin(kTwoPi * f * t) + 0.3 * std::sin(kTwoPi * 2 * f * t) +
                0.08 * std::sin(kTwoPi * 3 * f * t));
    });
}

// A soft harp-like pluck: upper partials die away faster than the fundamental.
void AddPluck(Buffer& ring, size_t start, double hold, double midi, double amp) {
    const double f = MidiToHz(midi), release = 0.3;
    AddRing(ring, start, synth::Samples(hold + release, kRate), [=](double t) {
        double v = 0.0;
        for (int k = 1; k <= 6; ++k)
            v += std::sin(kTwoPi * k * f * t) * std::exp(-t * (1.4 + 1.1 * k)) / std::pow(k, 1.5);
        const double env = SmoothStep(t / 0.005) * (1.0 - SmoothStep((t - hold) / release));
        return amp * env * v;
    });
}

// A feedback echo run round the ring until it is periodic: three passes leave a start-up
// error of feedback^(2 * loop / delay), far below one bit.
Buffer Echo(const Buffer& dry, size_t delay, double feedback) {
    Buffer wet(dry.size(), 0.0);
    for (int pass = 0; pass < 3; ++pass)
        for (size_t n = 0; n < dry.size(); ++n)
            wet[n] = dry[n] + feedback * wet[(n + dry.size() - delay) % dry.size()];
    return wet;
}

struct Chord {
    int bass;
    std::array<int, 4> pad;
    std::array<int, 2> sparkle;
};

// C, Am, F, G / C, Em, F, G / Am, F, C, G: the last G leads back to the first C.
const Chord kC{36, {55, 60, 64, 67}, {79, 84}};
const Chord kAm{33, {57, 60, 64, 69}, {81, 84}};
const Chord kF{41, {57, 60, 65, 69}, {81, 84}};
const Chord kG{43, {55, 59, 62, 67}, {79, 86}};
const Chord kEm{40, {55, 59, 64, 67}, {79, 83}};
const std::array<Chord, kBars> kProgression{kC, kAm, kF, kG, kC, kEm, kF, kG, kAm, kF, kC, kG};

struct Note {
    int bar, eighth, eighths, midi;
};

// The melody, in C major pentatonic.
const std::vector<Note> kMelody{
    {0, 0, 2, 76},  {0, 2, 2, 79},  {0, 4, 1, 81},  {0, 5, 1, 79},  {0, 6, 2, 76},  {1, 0, 3, 72},
    {1, 3, 1, 74},  {1, 4, 4, 76},  {2, 0, 2, 69},  {2, 2, 2, 72},  {2, 4, 2, 74},  {2, 6, 2, 72},
    {3, 0, 4, 74},  {3, 4, 2, 67},  {4, 0, 2, 79},  {4, 2, 1, 76},  {4, 3, 1, 79},  {4, 4, 3, 84},
    {4, 7, 1, 81},  {5, 0, 3, 79},  {5, 3, 1, 76},  {5, 4, 2, 74},  {5, 6, 2, 76},  {6, 0, 2, 72},
    {6, 2, 2, 69},  {6, 4, 1, 72},  {6, 5, 1, 74},  {6, 6, 2, 76},  {7, 0, 6, 74},  {8, 0, 2, 76},
    {8, 2, 2, 81},  {8, 4, 2, 79},  {8, 6, 2, 76},  {9, 0, 2, 72},  {9, 2, 1, 74},  {9, 3, 1, 76},
    {9, 4, 4, 69},  {10, 0, 2, 67}, {10, 2, 2, 72}, {10, 4, 2, 76}, {10, 6, 2, 79}, {11, 0, 4, 74},
    {11, 4, 2, 67},
};

}  // namespace

Buffer Render() {
    const double eighth = double(kEighth) / kRate, bar = double(kBar) / kRate;
    Buffer pad(kLoop, 0.0), bass(kLoop, 0.0), lead(kLoop, 0.0);
    synth::Rng touch(20240611);  // small differences in how hard each note is plucked

    for (size_t b = 0; b < kBars; ++b) {
        const Chord& chord = kProgression[b];
        for (int midi : chord.pad) AddPad(pad, b * kBar, bar, midi, 0.22);
        AddBass(bass, b * kBar, 1.9 * eighth * 2, chord.bass, 0.9);
        AddBass(bass, b * kBar + 2 * kBeat, 1.9 * eighth * 2, chord.bass + 7, 0.7);
        if (b >= 4) {  // a quiet music-box answer once the tune is known
            AddPluck(lead, b * kBar + 3 * kEighth, eighth, chord.sparkle[0], 0.16);
            AddPluck(lead, b * kBar + 7 * kEighth, eighth, chord.sparkle[1], 0.16);
        }
    }
    for (const Note& n : kMelody) {
        const double amp = 0.5 * (1.0 + 0.08 * touch.Next());
        AddPluck(lead, size_t(n.bar) * kBar + size_t(n.eighth) * kEighth, n.eighths * eighth,
                 n.midi, amp);
    }

    const Buffer echoed = Echo(lead, 3 * kEighth / 2, 0.3);  // a dotted eighth behind
    Buffer mix(kLoop);
    for (size_t i = 0; i < kLoop; ++i) mix[i] = 0.6 * pad[i] + 0.28 * bass[i] + 0.7 * echoed[i];
    synth::Normalize(mix, -3.0);
    return mix;
}

}  // namespace theme
