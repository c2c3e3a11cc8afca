#pragma once

// Flat meshes: the 2D board's shapes (and the 3D board's when the lit pass cannot start),
// under a fixed light from the upper left, tuned so that a surface facing the camera shows
// exactly its colour. Its program is compiled on the first frame that has a mesh, so a 2D
// intro does not wait for it.

#include <glm/mat4x4.hpp>

#include "engine/render/DrawList.h"
#include "platform/sdl/render/GlMeshLibrary.h"
#include "platform/sdl/render/GlState.h"

class GlFlatMeshPass {
public:
    GlFlatMeshPass() = default;
    ~GlFlatMeshPass();
    GlFlatMeshPass(const GlFlatMeshPass&) = delete;
    GlFlatMeshPass& operator=(const GlFlatMeshPass&) = delete;

    // Compiles the program on first use; false (once logged) when it cannot be built.
    bool Ready();
    void Begin(GlState& state, const DrawList::Frame& frame);
    void Draw(GlState& state, const GlMeshLibrary::Mesh& mesh, const DrawList::Command& c);

private:
    unsigned program_ = 0;
    bool failed_ = false;
    int uModelView_ = -1, uProj_ = -1, uNormalMatrix_ = -1, uColor_ = -1, uEmission_ = -1,
        uOrtho_ = -1;
};
