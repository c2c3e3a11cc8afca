/*
 * Provides component-wise arithmetic on three floats, with exact comparison, so results that
 * differ only by rounding are unequal.
 */
#pragma once

#include <cmath>

// Three floats: positions, Euler angles in degrees and scales of scene objects.
struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr bool operator==(const Vec3& o) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    static constexpr Vec3 One() { return {1.0f, 1.0f, 1.0f}; }
    // t is not clamped, so 1.5 overshoots b. Axes are blended separately with no wrapping of
    // angles: 350 to 10 at 0.5 gives 180, not 0.
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};
