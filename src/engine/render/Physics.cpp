/*
 * Finds the nearest box hit by walking the scene's object trees depth first. Cast carries the best
 * hit so far through the recursion by reference, and Enter gives the distance at which the ray
 * enters one box. Both ends of that distance test are inclusive: zero and maxDistance count as
 * hits.
 */
#include "engine/render/Physics.h"

#include <cmath>
#include <glm/glm.hpp>

#include "engine/render/BoxCollider.h"
#include "engine/scene/Scene.h"

namespace {

// Slab test in the box's local space. The local direction is not normalised, so the entry
// parameter is the world distance along the world ray.
std::optional<float> Enter(const BoxCollider& box, const Ray& ray) {
    // Scale cancels out: for a unit box scaled by 2 at z = 10 and a ray from zero along z, the
    // local origin is -5 and the local direction 0.5, so entry is (-0.5 + 5) / 0.5 = 9, the world
    // distance.
    const glm::mat4 world = box.gameObject().WorldMatrix();
    if (std::abs(glm::determinant(world)) < 1e-12f) return std::nullopt;  // flattened to nothing
    const glm::mat4 toLocal = glm::inverse(world);
    const glm::vec3 o(toLocal * glm::vec4(ray.origin.x, ray.origin.y, ray.origin.z, 1.0f));
    const glm::vec3 d(toLocal * glm::vec4(ray.direction.x, ray.direction.y, ray.direction.z, 0.0f));
    const glm::vec3 c(box.center.x, box.center.y, box.center.z);
    const glm::vec3 half = glm::abs(glm::vec3(box.size.x, box.size.y, box.size.z)) * 0.5f;
    float tMin = -std::numeric_limits<float>::infinity();
    float tMax = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        const float lo = c[i] - half[i];
        const float hi = c[i] + half[i];
        // A ray parallel to this pair of faces would divide by nearly zero; it misses unless its
        // origin lies between them.
        if (std::abs(d[i]) < 1e-12f) {
            if (o[i] < lo || o[i] > hi) return std::nullopt;
            continue;
        }
        float t1 = (lo - o[i]) / d[i];
        float t2 = (hi - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return std::nullopt;
    }
    // A negative entry means the origin is inside the box or already past it.
    if (tMin < 0.0f) return std::nullopt;
    return tMin;
}

void Cast(const SceneObject& object, const Ray& ray, float maxDistance,
          std::optional<RaycastHit>& best) {
    // Returning here skips the children too, so an inactive parent hides its whole subtree from
    // the ray.
    if (!object.ActiveSelf() || object.IsDestroyed()) return;
    for (auto& b : object.Behaviours()) {
        auto* box = dynamic_cast<BoxCollider*>(b.get());
        if (!box || !box->enabled()) continue;
        auto t = Enter(*box, ray);
        // On equal distances the box found first stays.
        if (!t || *t > maxDistance || (best && *t >= best->distance)) continue;
        best = RaycastHit{box, *t, ray.GetPoint(*t)};
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) Cast(object.Child(i), ray, maxDistance, best);
}

}  // namespace

std::optional<RaycastHit> Physics::Raycast(const Scene& scene, const Ray& ray, float maxDistance) {
    std::optional<RaycastHit> best;
    for (size_t i = 0; i < scene.RootCount(); ++i) Cast(scene.Root(i), ray, maxDistance, best);
    return best;
}
