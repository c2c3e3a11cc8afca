#include "Effects.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace effects {

namespace {

using synth::Buffer;
using synth::kTwoPi;
using synth::MidiToHz;
using synth::SmoothStep;

Buffer Make(double seconds) {
    return Buffer(synth::Samples(seconds, kRate), 0.0);
}
double Time(size_t i) {
    return double(i) / kRate;
}

// A decaying sine partial starting at `start` seconds.
void AddPartial(Buffer& out, double start, double hz, double amp, double decay) {
    for (size_t i = synth::Samples(start, kRate); i < out.size(); ++i) {
        const double t = Time(i) - start;
        out[i] += amp * SmoothStep(t / 0.002) * std::exp(-t / decay) * std::sin(kTwoPi * hz * t);
    }
}

// A bell-like pluck: harmonics that fade faster the higher they are.
void AddBell(Buffer& out, double start, double hz, double amp, double decay) {
    for (int k = 1; k <= 4; ++k) AddPartial(out, start, k * hz, amp / (k * k), decay / k);
}

// A tone whose pitch glides exponentially from `from` to `to` Hz over `glide` seconds and
// dies away with `decay`; the phase is integrated so the glide has no jumps.
void AddGlide(Buffer& out, double from, double to, double glide, double amp, double decay) {
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        const double hz = from * std::pow(to / from, std::min(t / glide, 1.0));
        const double env = SmoothStep(t / 0.004) * std::exp(-t / decay);
        out[i] += amp * env * (std::sin(phase) + 0.25 * std::sin(2.0 * phase));
        phase = std::fmod(phase + kTwoPi * hz / kRate, kTwoPi);
    }
}

// Filtered noise with a moving centre and a raised-cosine swell between `start` and `end`.
void AddBreath(Buffer& out, uint64_t seed, double start, double end, double fromHz, double toHz,
               double amp) {
    synth::Rng noise(seed);
    synth::StateVariableFilter filter(0.5);
    for (size_t i = 0; i < out.size(); ++i) {
        const double x = (Time(i) - start) / (end - start);
        const double hz = fromHz * std::pow(toHz / fromHz, std::clamp(x, 0.0, 1.0));
        const double band = filter.Process(noise.Next(), hz, kRate);
        const double env = x <= 0.0 || x >= 1.0 ? 0.0 : std::sin(synth::kPi * x);
        out[i] += amp * env * env * band;
    }
}

Buffer Finish(Buffer out, double attack, double release) {
    synth::FadeEdges(out, kRate, attack, release);
    synth::Normalize(out, -3.0);
    return out;
}

}  // namespace

// A soft wooden tick.
Buffer MenuClick() {
    Buffer out = Make(0.12);
    AddPartial(out, 0.0, 1318.5, 1.0, 0.022);
    AddPartial(out, 0.0, 2637.0, 0.35, 0.012);
    AddPartial(out, 0.0, 659.3, 0.4, 0.035);
    return Finish(out, 0.001, 0.02);
}

// A quick upward "bloop": the piece is lifted.
Buffer PiecePick() {
    Buffer out = Make(0.26);
    AddGlide(out, MidiToHz(74), MidiToHz(81), 0.06, 1.0, 0.07);
    return Finish(out, 0.003, 0.04);
}

// A light swish ending in a soft landing.
Buffer PieceMove() {
    Buffer out = Make(0.42);
    AddBreath(out, 12, 0.0, 0.24, 500.0, 1800.0, 1.0);
    AddPartial(out, 0.2, 196.0, 0.5, 0.05);
    AddPartial(out, 0.2, 587.3, 0.12, 0.03);
    return Finish(out, 0.004, 0.05);
}

// A bright rising arpeggio, C E G C, ringing out.
Buffer LevelComplete() {
    Buffer out = Make(0.95);
    constexpr std::array<int, 4> kNotes{72, 76, 79, 84};
    for (size_t n = 0; n < kNotes.size(); ++n)
        AddBell(out, 0.085 * double(n), MidiToHz(kNotes[n]), n == 3 ? 1.0 : 0.8, 0.32);
    AddPartial(out, 0.255, MidiToHz(91), 0.12, 0.25);  // a touch of shimmer on top
    return Finish(out, 0.003, 0.2);
}

// A rising whirl with a fluttering tone inside.
Buffer Spin() {
    Buffer out = Make(0.55);
    AddBreath(out, 14, 0.0, 0.55, 400.0, 3000.0, 0.8);
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i), x = t / 0.55;
        const double hz = 330.0 * std::pow(3.0, x);
        const double env = std::sin(synth::kPi * x) * (0.75 + 0.25 * std::cos(kTwoPi * 16.0 * t));
        out[i] += 0.25 * env * std::sin(phase);
        phase = std::fmod(phase + kTwoPi * hz / kRate, kTwoPi);
    }
    return Finish(out, 0.005, 0.03);
}

// A short falling "fwip" with a breath of air.
Buffer Flip() {
    Buffer out = Make(0.22);
    AddGlide(out, 1200.0, 500.0, 0.1, 0.8, 0.06);
    AddBreath(out, 15, 0.0, 0.05, 2500.0, 3500.0, 0.5);
    return Finish(out, 0.003, 0.04);
}

// A soft mechanical clunk and a small chime: the switch gives way.
Buffer TriggerPress() {
    Buffer out = Make(0.5);
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        const double hz = 90.0 + 70.0 * std::exp(-t / 0.03);
        out[i] += 0.9 * SmoothStep(t / 0.002) * std::exp(-t / 0.06) * std::sin(phase);
        phase = std::fmod(phase + kTwoPi * hz / kRate, kTwoPi);
    }
    AddBreath(out, 16, 0.0, 0.012, 1200.0, 800.0, 0.6);
    AddBell(out, 0.03, MidiToHz(79), 0.35, 0.2);
    AddBell(out, 0.03, MidiToHz(86), 0.2, 0.16);
    return Finish(out, 0.002, 0.06);
}

// Stone sliding over stone: a low, gently grinding rumble.
Buffer TriggerMove() {
    Buffer out = Make(0.85);
    synth::Rng noise(17);
    synth::StateVariableFilter filter(0.7);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Time(i);
        filter.Process(noise.Next(), 350.0, kRate);
        const double grind = 1.0 + 0.25 * std::sin(kTwoPi * 11.0 * t);
        const double hum = std::sin(kTwoPi * 73.4 * t) + 0.3 * std::sin(kTwoPi * 146.8 * t);
        const double env = SmoothStep(t / 0.12) * (1.0 - SmoothStep((t - 0.5) / 0.35));
        out[i] += env * (0.9 * grind * filter.Low() + 0.25 * hum);
    }
    return Finish(out, 0.005, 0.03);
}

// The pick turned round: a falling "bloop", the piece set down.
Buffer PieceRelease() {
    Buffer out = Make(0.24);
    AddGlide(out, MidiToHz(81), MidiToHz(74), 0.06, 1.0, 0.06);
    return Finish(out, 0.003, 0.04);
}

// A soft marimba tap for each of the king's steps.
Buffer KingMovement() {
    Buffer out = Make(0.2);
    AddPartial(out, 0.0, 392.0, 1.0, 0.09);
    AddPartial(out, 0.0, 1568.0, 0.25, 0.02);
    AddPartial(out, 0.0, 130.8, 0.3, 0.03);
    return Finish(out, 0.002, 0.04);
}

}  // namespace effects
