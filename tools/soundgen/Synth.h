#pragma once

// Small building blocks for the generated sounds. Everything is plain double arithmetic and
// our own random numbers, so a run writes the same samples every time.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace synth {

using Buffer = std::vector<double>;

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

// xorshift64*: the same sequence on every platform, unlike the standard distributions.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    // Uniform in [-1, 1).
    double Next();

private:
    uint64_t state_;
};

double MidiToHz(double midi);
// 0 at x <= 0, 1 at x >= 1, a raised cosine between: no corner, so no click.
double SmoothStep(double x);
// Number of samples in `seconds`.
size_t Samples(double seconds, int rate);

// A resonant filter whose centre can move from sample to sample (Chamberlin state variable).
class StateVariableFilter {
public:
    explicit StateVariableFilter(double damping) : damping_(damping) {}
    // Feeds one sample; returns the band-pass output (Low() is the low-pass one).
    double Process(double input, double centreHz, int rate);
    double Low() const { return low_; }

private:
    double damping_;
    double low_ = 0.0, band_ = 0.0;
};

// Raised-cosine fade in over `attack` and out over `release` seconds: the first and the last
// sample are exactly zero.
void FadeEdges(Buffer& samples, int rate, double attack, double release);
// Scales so the loudest sample sits at `peakDb` dBFS.
void Normalize(Buffer& samples, double peakDb);
double Peak(const Buffer& samples);

}  // namespace synth
