#pragma once

// Picking: a ray against every box collider in the scene. Plain math, so every backend and
// the headless driver pick alike.

#include <limits>
#include <optional>

#include "engine/render/Ray.h"

class BoxCollider;
class Scene;

struct RaycastHit {
    BoxCollider* collider = nullptr;
    float distance = 0.0f;  // along the ray, in world units for a unit-length direction
    Vec3 point;
};

class Physics {
public:
    // The nearest collider the ray enters in front of its origin (a ray starting inside a
    // box does not hit that box), or none.
    static std::optional<RaycastHit> Raycast(
        const Scene& scene, const Ray& ray,
        float maxDistance = std::numeric_limits<float>::infinity());
};
