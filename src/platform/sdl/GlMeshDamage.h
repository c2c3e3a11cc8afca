#pragma once

// Where on screen a mesh shows, for redrawing only what a moving piece touched: its box as
// the camera sees it and, for a shadow caster, the board under it where its shadow falls.

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "platform/sdl/GlMeshLibrary.h"

class GlMeshDamage {
public:
    // Grows [lo, hi] (pixels of a `size` screen, rows from the bottom) by the mesh's box
    // seen through `viewProj`, and with `shadow` by its shadow on the board. False when part
    // of it lies behind the camera (redraw everything then).
    static bool Add(const GlMeshLibrary::Mesh& mesh, const glm::mat4& model,
                    const glm::mat4& viewProj, glm::vec2 size, bool shadow, glm::vec2& lo,
                    glm::vec2& hi);
};
