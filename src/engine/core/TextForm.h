#pragma once

// The text forms values take in log lines and in the trace: vectors with one decimal,
// booleans as True/False, lists as [a, b]. Types with a ToText overload in their own
// header join in through argument-dependent lookup.

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/ColorRGBA.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

namespace text {

std::string ToText(bool v);
std::string ToText(int v);
std::string ToText(long v);
std::string ToText(long long v);
std::string ToText(unsigned v);
std::string ToText(unsigned long v);
std::string ToText(unsigned long long v);
// Shortest form that reads back the same float: 0.3, 12, -1.5.
std::string ToText(float v);
std::string ToText(double v);
std::string ToText(const Vec2& v);
std::string ToText(const Vec3& v);
std::string ToText(const ColorRGBA& v);
std::string ToText(std::string_view v);
std::string ToText(const std::string& v);
std::string ToText(const char* v);

template <class T>
std::string ToText(const std::vector<T>& list) {
    std::string out = "[";
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0) out += ", ";
        out += ToText(list[i]);
    }
    out += "]";
    return out;
}

// Formats "{0} {1}"-style text with every argument in its text form. Enums and game
// types join in by declaring ToText next to themselves (found by argument lookup).
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return std::string(pattern);
    } else {
        return fmt::format(fmt::runtime(pattern), ToText(args)...);
    }
}

}  // namespace text
