/*
 * Sample-level helpers for building sounds as buffers of doubles, with time given in seconds and
 * converted through the caller's rate. The random source and the filter carry state from one call
 * to the next, so their output depends on call order; the other functions work from their
 * arguments alone.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace synth {

double Rng::Next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    const uint64_t bits = (state_ * 0x2545F4914F6CDD1Dull) >> 11;  // 53 bits
    // The 53 bits span 0 to 2^53 - 1; dividing by 2^52 gives [0, 2), then the shift centres it.
    return double(bits) / double(1ull << 52) - 1.0;
}

double MidiToHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

double SmoothStep(double x) {
    if (x <= 0.0) return 0.0;
    if (x >= 1.0) return 1.0;
    return 0.5 - 0.5 * std::cos(kPi * x);
}

size_t Samples(double seconds, int rate) {
    return size_t(std::llround(seconds * rate));
}

double StateVariableFilter::Process(double input, double centreHz, int rate) {
    // The cap at a sixth of the rate holds f to 2 * sin(pi / 6) = 1, since larger steps push this
    // recursion towards instability.
    const double f = 2.0 * std::sin(kPi * std::min(centreHz, rate / 6.0) / rate);
    low_ += f * band_;
    const double high = input - low_ - damping_ * band_;
    band_ += f * high;
    return band_;
}

void FadeEdges(Buffer& samples, int rate, double attack, double release) {
    const size_t n = samples.size();
    if (n == 0) return;
    // At least one sample, so a zero fade time cannot divide by zero.
    const double a = std::max(1.0, attack * rate), r = std::max(1.0, release * rate);
    for (size_t i = 0; i < n; ++i) {
        const double fromEnd = double(n - 1 - i);
        samples[i] *= SmoothStep(double(i) / a) * SmoothStep(fromEnd / r);
    }
}

double Peak(const Buffer& samples) {
    double peak = 0.0;
    for (double s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

void Normalize(Buffer& samples, double peakDb) {
    const double peak = Peak(samples);
    // Silence stays as it is, because no gain could raise it.
    if (peak <= 0.0) return;
    const double gain = std::pow(10.0, peakDb / 20.0) / peak;
    for (double& s : samples) s *= gain;
}

}  // namespace synth
