/*
 * Works on finished frames as plain data. FoldBackdrops rewrites one frame, turning its leading
 * full-screen quads into the clear colour and dropping the commands they replace or hide. Damage
 * compares two frames and returns the pixel rectangle to redraw, giving up with no value as soon
 * as a difference cannot be confined to one. Both rely on quads being six consecutive vertices.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

void DrawList::FoldBackdrops(Frame& f) {
    const float w = static_cast<float>(f.width), h = static_cast<float>(f.height);
    // True for a plain quad of one colour with square corners whose bounds reach all four screen
    // edges. Only the bounds are tested, so the quad is taken to be an upright rectangle.
    const auto coversScreen = [&](const Command& c, int q) {
        if (c.isMesh || c.space != kScreen || c.blend != kAlpha || c.scissor) return false;
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (int k = q; k < q + 6; ++k) {
            const QuadVertex& v = f.vertices[static_cast<size_t>(k)];
            if (v.kind != 0.0f || v.radius > 0.0f || !(v.r == f.vertices[q].r) ||
                v.g != f.vertices[q].g || v.b != f.vertices[q].b || v.a != f.vertices[q].a)
                return false;
            x0 = std::min(x0, v.x), y0 = std::min(y0, v.y);
            x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
        }
        return x0 <= 0.0f && y0 <= 0.0f && x1 >= w && y1 >= h;
    };
    // The last opaque cover: nothing before it shows.
    size_t from = 0;
    int skip = 0;  // vertices of commands[from] already folded
    // Searches from the last quad backwards, so the first hit is the latest opaque cover. A hit
    // sets `skip` to at least 6, which ends the loop even when the cover is in command 0. Meshes
    // before the cover are dropped with the rest.
    for (size_t i = f.commands.size(); i-- > 0 && from == 0 && skip == 0;) {
        const Command& c = f.commands[i];
        for (int q = c.first + c.count - 6; q >= c.first; q -= 6) {
            if (coversScreen(c, q) && f.vertices[static_cast<size_t>(q)].a == 255) {
                const QuadVertex& v = f.vertices[static_cast<size_t>(q)];
                f.clear = {v.r / 255.0f, v.g / 255.0f, v.b / 255.0f, 1.0f};
                from = i;
                // With first 12, count 18 and the cover at vertex 18, skip is 12: two quads are
                // folded and one remains.
                skip = q + 6 - c.first;
                break;
            }
        }
    }
    // Then every cover drawn straight onto the clear colour.
    while (from < f.commands.size()) {
        const Command& c = f.commands[from];
        // A later cover would have to be drawn over this mesh, so folding ends here.
        if (c.isMesh) break;
        if (skip >= c.count) {
            ++from, skip = 0;
            continue;
        }
        const int q = c.first + skip;
        if (!coversScreen(c, q)) break;
        const QuadVertex& v = f.vertices[static_cast<size_t>(q)];
        const float a = v.a / 255.0f;
        // Ordinary alpha blending done once on the clear colour: white at alpha 51 (0.2) over 0.5
        // gives 0.2 + 0.4 = 0.6.
        f.clear.r = v.r / 255.0f * a + f.clear.r * (1.0f - a);
        f.clear.g = v.g / 255.0f * a + f.clear.g * (1.0f - a);
        f.clear.b = v.b / 255.0f * a + f.clear.b * (1.0f - a);
        skip += 6;
    }
    if (from == 0 && skip == 0) return;
    // Only commands are removed. The vertices stay in place, so the `first` of each remaining
    // command still points at its own quads.
    f.commands.erase(f.commands.begin(), f.commands.begin() + static_cast<std::ptrdiff_t>(from));
    if (!f.commands.empty() && skip > 0) {
        f.commands.front().first += skip;
        f.commands.front().count -= skip;
    }
}

// `a` is the new frame and `b` the one drawn before. Equal vertex and command counts are required
// because both lists are compared index by index.
std::optional<Rect> DrawList::Damage(const Frame& a, const Frame& b,
                                     const MeshDamage& meshDamage) {
    // Only quads that moved or changed colour: anything else redraws the whole frame.
    if (a.width != b.width || a.height != b.height ||
        !(a.clear == b.clear) || a.view != b.view || a.proj != b.proj ||
        a.vertices.size() != b.vertices.size() || a.commands.size() != b.commands.size())
        return std::nullopt;
    // In perspective, meshes that only moved or changed colour redraw where they were and
    // are now, with their shadows; any other change redraws the whole frame.
    std::vector<size_t> movedMeshes;
    for (size_t i = 0; i < a.commands.size(); ++i) {
        const Command& now = a.commands[i];
        const Command& then = b.commands[i];
        if (now == then) continue;
        // A quad command must match exactly, so from here on its vertex range is the same in both
        // frames.
        if (a.ortho || !now.isMesh || !then.isMesh || now.mesh != then.mesh) return std::nullopt;
        movedMeshes.push_back(i);
    }
    const glm::mat4 world = a.proj * a.view;
    const glm::vec2 size(static_cast<float>(a.width), static_cast<float>(a.height));
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Command& c : a.commands) {
        if (c.isMesh) continue;
        for (int q = c.first; q < c.first + c.count; q += 6) {
            bool same = true;
            for (int k = q; k < q + 6 && same; ++k) same = a.vertices[k] == b.vertices[k];
            if (same) continue;
            // Both positions count: the old one must be erased and the new one painted.
            for (const Frame* f : {&a, &b})
                for (int k = q; k < q + 6; ++k) {
                    const QuadVertex& v = f->vertices[k];
                    glm::vec2 p;
                    if (c.space == kScreen) {
                        // Screen vertices count rows from the top, the result from the bottom: y
                        // 10 on a height of 600 becomes 590.
                        p = {v.x, size.y - v.y};
                    } else {
                        glm::vec4 clip = (c.space == kWorld ? world : glm::mat4(1.0f)) *
                                         glm::vec4(v.x, v.y, v.z, 1.0f);
                        // A point level with the eye or behind it has no usable place on the
                        // screen.
                        if (clip.w <= 1e-6f) return std::nullopt;
                        p = (glm::vec2(clip) / clip.w + 1.0f) * 0.5f * size;
                    }
                    x0 = std::min(x0, p.x);
                    y0 = std::min(y0, p.y);
                    x1 = std::max(x1, p.x);
                    y1 = std::max(y1, p.y);
                }
        }
    }
    if (!movedMeshes.empty()) {
        const glm::mat4 inverseView = glm::inverse(a.view);
        // Starts from the quads' bounds, which are still inverted (1e9 to -1e9) if no quad
        // changed, so the callback has to grow them by min and max.
        glm::vec2 lo(x0, y0), hi(x1, y1);
        for (size_t i : movedMeshes)
            for (const Frame* f : {&a, &b}) {
                const Command& c = f->commands[i];
                if (!meshDamage || !meshDamage(c, inverseView, world, size, lo, hi))
                    return std::nullopt;
            }
        x0 = lo.x, y0 = lo.y, x1 = hi.x, y1 = hi.y;
    }
    // Bounds still inverted mean that no point was added. The empty rectangle says "redraw
    // nothing", unlike nullopt, which says "redraw everything".
    if (x1 < x0) return Rect{};  // nothing moved after all
    // A margin for anti-aliased edges; GL rows count from the bottom.
    x0 = std::max(0.0f, std::floor(x0) - 2.0f);
    y0 = std::max(0.0f, std::floor(y0) - 2.0f);
    // Clamped to the screen: x from 10.4 to 20.2 becomes 8 to 23.
    x1 = std::min(size.x, std::ceil(x1) + 2.0f);
    y1 = std::min(size.y, std::ceil(y1) + 2.0f);
    // A change wholly off the screen would give a negative size, so it is cut to 0.
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
