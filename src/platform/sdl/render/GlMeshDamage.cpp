/*
 * Projects the eight corners of a mesh's box to pixels, and for a caster also where each corner's
 * shadow lands, growing a box the caller can keep across calls; Outside runs the same projection
 * on a fresh box.
 */
#include "platform/sdl/render/GlMeshDamage.h"

#include <glm/common.hpp>

#include "platform/sdl/render/GlLitMeshPass.h"

namespace {

// The lowest a shadow may land: the bottom of the tile blocks, seen down a hole's side.
constexpr float kLowestShadow = -0.4f;

}  // namespace

bool GlMeshDamage::Add(const GlMeshLibrary::Mesh& mesh, const glm::mat4& model,
                       const glm::mat4& viewProj, glm::vec2 size, bool shadow, glm::vec2& lo,
                       glm::vec2& hi) {
    const glm::vec3 toLight = GlLitMeshPass::ToLight();
    auto add = [&](glm::vec3 world) {
        const glm::vec4 clip = viewProj * glm::vec4(world, 1.0f);
        // A corner at or behind the eye has no usable pixel, so Add gives up, leaving `lo` and
        // `hi` partly grown.
        if (clip.w <= 1e-4f) return false;
        const glm::vec2 p = (glm::vec2(clip) / clip.w + 1.0f) * 0.5f * size;
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
        return true;
    };
    for (int k = 0; k < 8; ++k) {
        const glm::vec3 local(k & 1 ? mesh.max.x : mesh.min.x, k & 2 ? mesh.max.y : mesh.min.y,
                              k & 4 ? mesh.max.z : mesh.min.z);
        const glm::vec3 world(model * glm::vec4(local, 1.0f));
        if (!add(world)) return false;
        // Slides the corner along the light to the lowest level: (0, 0.6, 0) lands near (0.45,
        // -0.4, 0.55). A shadow caught higher up lies between those two points, so the box still
        // covers it.
        if (shadow && toLight.y > 0.0f && world.y > kLowestShadow &&
            !add(world - toLight * ((world.y - kLowestShadow) / toLight.y)))
            return false;
    }
    return true;
}

bool GlMeshDamage::Outside(const GlMeshLibrary::Mesh& mesh, const glm::mat4& modelView,
                           const glm::mat4& proj, glm::vec2 size, const Rect& area) {
    glm::vec2 lo(1e9f), hi(-1e9f);
    // Here Add's `world` is really mesh space, so `shadow` must stay false.
    if (!Add(mesh, glm::mat4(1.0f), proj * modelView, size, false, lo, hi)) return false;
    return hi.x < area.x || lo.x > area.x + area.width || hi.y < area.y ||
           lo.y > area.y + area.height;
}
