/*
 * Holds a colour as plain floats that are stored unclamped, compared exactly and blended channel
 * by channel.
 */
#pragma once

// A colour with four channels from 0 to 1.
struct ColorRGBA {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr ColorRGBA() = default;
    constexpr ColorRGBA(float r_, float g_, float b_, float a_ = 1.0f)
        : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const ColorRGBA& o) const = default;

    static constexpr ColorRGBA Black() { return {0, 0, 0, 1}; }
    static constexpr ColorRGBA White() { return {1, 1, 1, 1}; }
    static constexpr ColorRGBA Clear() { return {0, 0, 0, 0}; }
    // Alpha is blended like the rest and t is not clamped: Clear to White at 0.25 gives 0.25 in
    // all four channels.
    static ColorRGBA Lerp(ColorRGBA x, ColorRGBA y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
};
