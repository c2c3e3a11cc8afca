#pragma once

#include <string>

#include "engine/core/ColorRGBA.h"

// Colour arithmetic and hexadecimal colour text.
class ColorExtensions {
public:
    // Every channel, alpha included, times `percentage`.
    static ColorRGBA Tone(ColorRGBA color, float percentage);
    // Upper-case hexadecimal, at least two digits: 10 -> "0A", 300 -> "12C".
    static std::string DecToHex(int value);
    // DecToHex of value * 255, rounded half to even.
    static std::string FloatToHexNormalized(float value);
    // "#RRGGBB"; alpha is not written.
    static std::string ToHex(ColorRGBA color);
};
