#pragma once

// Quads and text: every sprite, glyph, glow, line and UI rectangle of a frame, drawn from
// one vertex buffer that is filled once per frame. A quad carries its own shape (rounded
// corners, a glyph from the atlas or a soft disc). Each shape has a program of its own
// that does only its own work: a software rasteriser runs every line of a shader for every
// pixel, branches included, so one program for all would sample the atlas for a plain
// rectangle too. A command is drawn as runs of quads of one shape, in their order.

#include <cstdint>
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
    void Upload(const DrawList::Frame& frame);
    // Makes the quad pass current, glyphs read from `atlasTexture`.
    void Begin(GlState& state, unsigned atlasTexture);
    // Draws one quad command, clipped to `scissor` (none: unclipped; a box in the frame's
    // pixels, rows from the bottom): quads wholly outside it are not sent at all.
    void Draw(GlState& state, const DrawList::Command& c, std::optional<GlState::Box> scissor);
    size_t DrawCalls() const { return drawCalls_; }

    // The program a quad is drawn with, from its first vertex.
    enum Shape : uint8_t { kShape, kGlyph, kExactGlyph, kShapes };
    static Shape ShapeOf(const DrawList::QuadVertex& v);

private:
    struct Program {
        unsigned id = 0;
        int uMatrix = -1;
        bool tried = false;  // linked, or failed to
    };
    bool Link(Shape shape, std::string& error);
    // The shape's program, linked on first use; null when it does not link.
    const Program* ProgramFor(Shape shape);
    Program programs_[kShapes];
    unsigned vao_ = 0, vbo_ = 0;
    glm::mat4 world_{1.0f}, screen_{1.0f};
    std::vector<Shape> shapes_;  // of each quad of the uploaded vertices
    static constexpr GlState::Box kEverywhere{-(1 << 29), -(1 << 29), 1 << 30, 1 << 30};
    std::vector<GlState::Box> bounds_;  // where each lands, in the frame's pixels
    size_t drawCalls_ = 0;
};
