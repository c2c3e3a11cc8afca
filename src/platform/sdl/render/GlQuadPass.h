#pragma once

// Quads and text: every sprite, glyph, glow, line and UI rectangle of a frame, drawn from
// one vertex buffer that is filled once per frame. A quad carries its own shape (rounded
// corners, a glyph from the atlas or a soft disc), so one program draws them all.

#include <glm/mat4x4.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "platform/sdl/render/GlState.h"

class GlQuadPass {
public:
    GlQuadPass() = default;
    ~GlQuadPass();
    GlQuadPass(const GlQuadPass&) = delete;
    GlQuadPass& operator=(const GlQuadPass&) = delete;

    bool Init(std::string& error);
    // Hands the frame's vertices to GL; once per frame, before the first Draw.
    void Upload(const std::vector<DrawList::QuadVertex>& vertices);
    // Makes the quad program current for `frame`, glyphs read from `atlasTexture`.
    void Begin(GlState& state, const DrawList::Frame& frame, unsigned atlasTexture);
    // Draws one quad command, clipped to `scissor` (none: unclipped).
    void Draw(GlState& state, const DrawList::Command& c, std::optional<GlState::Box> scissor);

private:
    unsigned program_ = 0, vao_ = 0, vbo_ = 0;
    int uMatrix_ = -1, uAtlas_ = -1;
    glm::mat4 world_{1.0f}, screen_{1.0f};
};
