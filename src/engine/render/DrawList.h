#pragma once

// A frame as the renderer draws it: a plain list of draw commands (batched quads in world,
// screen or clip space, and meshes with their material's state), built from the scene with
// no GL call. What is decided on it alone lives here, so it is tested without a window:
// folding full-screen backdrops into the clear colour, and the part of the frame that
// changed since the last one drawn.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <optional>
#include <vector>

#include "engine/core/ColorRGBA.h"
#include "engine/ui/Rect.h"

struct DrawList {
    enum Space { kWorld = 0, kScreen = 1, kNdc = 2 };
    enum QuadBlend { kAlpha = 0, kAdditive = 1 };

    // Vertex of the quad batches: six per quad.
    struct QuadVertex {
        float x, y, z;
        float u, v;
        float lx, ly;  // where in the shape: pixels from its centre (rounded boxes), -1..1 (glows)
        float hx, hy;  // the shape's half size in the same units
        float radius;  // corner radius in pixels, 0 for square corners
        // 0 colour, 1 glyph, 2 glow, 3 a glyph drawn texel for texel on whole pixels (its
        // quad as large as its place in the atlas, on whole pixels of the screen).
        float kind;
        uint8_t r, g, b, a;
        bool operator==(const QuadVertex&) const = default;
    };

    struct Command {
        bool isMesh = false;
        // Quads.
        int first = 0, count = 0;
        int space = kWorld;
        int blend = kAlpha;
        bool depthTest = false;
        bool scissor = false;
        int sx = 0, sy = 0, sw = 0, sh = 0;
        // Meshes.
        int mesh = 0;
        glm::mat4 modelView{1.0f};
        ColorRGBA color, emission;
        int srcBlend = 1, dstBlend = 0;
        bool zWrite = true;
        float shine = 0.0f;        // the material's "_Shine", for the lit 3D meshes
        bool castsShadow = false;  // the material's "_CastShadow" is set
        bool operator==(const Command&) const = default;
    };
    struct Frame {
        int width = 0, height = 0;
        ColorRGBA clear;
        glm::mat4 view{1.0f}, proj{1.0f};
        bool ortho = true;
        std::vector<QuadVertex> vertices;
        std::vector<Command> commands;
        bool operator==(const Frame&) const = default;
    };

    // Where a world item is drawn among the others. Opaque meshes go first, by render
    // queue, then near to far (what is hidden behind a nearer mesh is then never shaded);
    // blended meshes and sprites follow by queue, then sorting order, then far to
    // near (`depth` from the camera), then in the order they were found in the scene. Both
    // orders are meant for a stable sort.
    struct SortKey {
        int queue = 0;
        int order = 0;
        float depth = 0.0f;
        size_t sequence = 0;
    };
    static bool OpaqueBefore(const SortKey& a, const SortKey& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        return a.depth < b.depth;
    }
    static bool BlendedBefore(const SortKey& a, const SortKey& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.sequence < b.sequence;
    }

    // Plain opaque or translucent rectangles that cover the whole screen at the start of the
    // frame become the clear colour (blended in order), and what they hide is dropped: a
    // software rasteriser then fills those pixels once.
    static void FoldBackdrops(Frame& frame);

    // Grows [lo, hi] (pixels, rows from the bottom) by where a moved mesh was or is now;
    // false when that cannot be told (the whole frame is then redrawn).
    using MeshDamage = std::function<bool(const Command& mesh, const glm::mat4& inverseView,
                                          const glm::mat4& viewProj, glm::vec2 size,
                                          glm::vec2& lo, glm::vec2& hi)>;
    // The part of `now` that differs from `drawn` (pixels, rows from the bottom, with a
    // margin for smoothed edges): quads that moved or changed colour, and in perspective
    // meshes that only moved; none when the whole frame must be redrawn; an empty
    // rectangle when nothing moved after all.
    static std::optional<Rect> Damage(const Frame& now, const Frame& drawn,
                                      const MeshDamage& meshDamage);
};
