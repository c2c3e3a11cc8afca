#pragma once

// Where on screen a mesh shows, for redrawing only what a moving piece touched: its box as
// the camera sees it and, for a shadow caster, the board under it where its shadow falls.

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/ui/Rect.h"
#include "platform/sdl/render/GlMeshLibrary.h"

class GlMeshDamage {
public:
    // Grows [lo, hi] (pixels of a `size` screen, rows from the bottom) by the mesh's box
    // seen through `viewProj`, and with `shadow` by its shadow on the board. False when part
    // of it lies behind the camera (redraw everything then).
    // True when the mesh seen through `modelView` and `proj` lies wholly outside `area`
    // (pixels, rows from the bottom) and in front of the camera.
    static bool Outside(const GlMeshLibrary::Mesh& mesh, const glm::mat4& modelView,
                        const glm::mat4& proj, glm::vec2 size, const Rect& area);
    static bool Add(const GlMeshLibrary::Mesh& mesh, const glm::mat4& model,
                    const glm::mat4& viewProj, glm::vec2 size, bool shadow, glm::vec2& lo,
                    glm::vec2& hi);
};
