#pragma once

// An axis-aligned rectangle, y growing downwards as screen pixels do: (x, y) is the top
// left corner.

#include <algorithm>

#include "engine/core/Vec2.h"

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr bool operator==(const Rect& o) const = default;

    constexpr float Right() const { return x + width; }
    constexpr float Bottom() const { return y + height; }
    constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges included, so a tap on the border of two buttons lands on one of them.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    Rect Intersect(const Rect& o) const {
        const float l = std::max(x, o.x), t = std::max(y, o.y);
        const float r = std::min(Right(), o.Right()), b = std::min(Bottom(), o.Bottom());
        return {l, t, std::max(0.0f, r - l), std::max(0.0f, b - t)};
    }
};
