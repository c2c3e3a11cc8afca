#pragma once

// A half-line in world space. Cameras make them with a unit-length direction, so the
// distance a ray cast reports is in world units.

#include "engine/core/Vec3.h"

struct Ray {
    Vec3 origin;
    Vec3 direction;

    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};
