#pragma once

#include <cstdint>

// The generator's random numbers: splitmix64, and ranges reduced by integer rejection, so a
// seed gives the same numbers on every compiler, library and platform (the standard's
// engines are fixed, but its distributions are not).
class SeededRandom {
public:
    explicit SeededRandom(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // 0 to n - 1, every value equally likely; 0 for n below 1.
    int Below(int n) {
        if (n <= 1) return 0;
        const std::uint64_t range = static_cast<std::uint64_t>(n);
        // Draws below this bound would make the low values likelier.
        const std::uint64_t bound = (0 - range) % range;
        std::uint64_t r = Next();
        while (r < bound) r = Next();
        return static_cast<int>(r % range);
    }
    // lo to hi, both included.
    int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
    // True `perMille` times in a thousand.
    bool Chance(int perMille) { return Below(1000) < perMille; }

    // A seed of its own for the n-th of several things drawn from one seed.
    static std::uint64_t Mix(std::uint64_t seed, std::uint64_t n) {
        SeededRandom r(seed ^ (n * 0xD1B54A32D192ED03ull));
        r.Next();
        return r.Next();
    }

private:
    std::uint64_t state_;
};
