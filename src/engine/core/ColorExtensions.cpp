#include "engine/core/ColorExtensions.h"

#include <fmt/format.h>

#include <cfenv>
#include <cmath>
#include <limits>

ColorRGBA ColorExtensions::Tone(ColorRGBA color, float percentage) {
    return {color.r * percentage, color.g * percentage, color.b * percentage, color.a * percentage};
}

std::string ColorExtensions::DecToHex(int value) {
    // Negative values print as their two's complement, as an unsigned hex format would.
    return fmt::format("{:02X}", static_cast<unsigned>(value));
}

std::string ColorExtensions::FloatToHexNormalized(float value) {
    // nearbyint follows the current rounding mode, which is round-half-to-even unless
    // someone changed it; say so explicitly rather than rely on it.
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const float rounded = std::nearbyint(value * 255.0f);
    std::fesetround(saved);
    // Out-of-range channels (NaN, huge values) must not reach an undefined conversion.
    if (std::isnan(rounded)) return DecToHex(0);
    if (rounded >= 2147483520.0f) return DecToHex(std::numeric_limits<int>::max());
    if (rounded <= -2147483648.0f) return DecToHex(std::numeric_limits<int>::min());
    return DecToHex(static_cast<int>(rounded));
}

std::string ColorExtensions::ToHex(ColorRGBA color) {
    return "#" + FloatToHexNormalized(color.r) + FloatToHexNormalized(color.g) +
           FloatToHexNormalized(color.b);
}
