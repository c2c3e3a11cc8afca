/*
 * Gives each basic type its text form, with separate overloads for the integer types so that a
 * long or an unsigned value finds an exact match instead of an ambiguous call.
 */
#include "engine/core/TextForm.h"

#include <fmt/format.h>

namespace text {

std::string ToText(bool v) {
    return v ? "True" : "False";
}
std::string ToText(int v) {
    return std::to_string(v);
}
std::string ToText(long v) {
    return std::to_string(v);
}
std::string ToText(long long v) {
    return std::to_string(v);
}
std::string ToText(unsigned v) {
    return std::to_string(v);
}
std::string ToText(unsigned long v) {
    return std::to_string(v);
}
std::string ToText(unsigned long long v) {
    return std::to_string(v);
}
std::string ToText(float v) {
    return fmt::format("{}", v);
}
std::string ToText(double v) {
    return fmt::format("{}", v);
}

namespace {
// One decimal, and never "-0.0" for a value that rounds to zero.
std::string OneDecimal(float v) {
    std::string s = fmt::format("{:.1f}", v);
    // A small negative such as -0.04 formats as "-0.0" and becomes "0.0", so equal-looking vectors
    // give equal text.
    if (s == "-0.0") s = "0.0";
    return s;
}
}  // namespace

std::string ToText(const Vec2& v) {
    return "(" + OneDecimal(v.x) + ", " + OneDecimal(v.y) + ")";
}
std::string ToText(const Vec3& v) {
    return "(" + OneDecimal(v.x) + ", " + OneDecimal(v.y) + ", " + OneDecimal(v.z) + ")";
}
std::string ToText(const ColorRGBA& c) {
    return fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", c.r, c.g, c.b, c.a);
}
std::string ToText(std::string_view v) {
    return std::string(v);
}
std::string ToText(const std::string& v) {
    return v;
}
// Null gives an empty string. Without this overload a string literal would convert to bool and
// print as True.
std::string ToText(const char* v) {
    return v ? std::string(v) : std::string();
}

}  // namespace text
