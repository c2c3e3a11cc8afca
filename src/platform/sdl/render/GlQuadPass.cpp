/*
 * Draws a frame's flat quads, which are coloured shapes and glyphs, from one vertex buffer with a
 * program for each kind. Init prepares the buffer's layout; then for each frame Upload sends the
 * vertices and works out every quad's kind and screen bounds, Begin binds the atlas and vertex
 * array, and Draw handles one command at a time. Draw reads the matrices, kinds and bounds left by
 * Upload, so its commands must belong to the frame uploaded last. Six consecutive vertices make a
 * quad throughout.
 */
#include "platform/sdl/render/GlQuadPass.h"

#include "platform/sdl/render/Gl.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "platform/sdl/render/GlShaderProgram.h"

namespace {

// One vertex stage serves all three fragment shaders, each reading just the outputs it needs. The
// locations 0 to 5 match the attribute pointers set in Init. The flat outputs come from a single
// vertex of each triangle, so a quad's six vertices should agree on them.
const char* kVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec2 aHalf;
layout(location = 4) in vec2 aShape;
layout(location = 5) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec2 vLocal;
flat out vec2 vHalf;
flat out vec2 vShape;
out vec4 vColor;
void main() {
    vUv = aUv;
    vLocal = aLocal;
    vHalf = aHalf;
    vShape = aShape;
    vColor = aColor;
    gl_Position = uMatrix * vec4(aPos, 1.0);
}
)";

// A rectangle of one colour, its corners rounded (vShape.x the radius in pixels), or a
// soft disc (vShape.y 2).
const char* kShapeFragment = R"(
in vec2 vLocal;
flat in vec2 vHalf;
flat in vec2 vShape;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float a = vColor.a;
    if (vShape.y > 1.5) {
        float d = clamp(length(vLocal / vHalf), 0.0, 1.0);
        float g = 1.0 - d * d * (3.0 - 2.0 * d);
        a *= g * g;
    }
    if (vShape.x > 0.0) {
        vec2 q = abs(vLocal) - vHalf + vec2(vShape.x);
        float dist = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.x;
        a *= clamp(0.5 - dist, 0.0, 1.0);
    }
    if (a <= 0.0) discard;
    fragColor = vec4(vColor.rgb, a);
}
)";

// A glyph drawn at any size: filtered.
const char* kGlyphFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    float a = vColor.a * texture(uAtlas, vUv).r;
    if (a <= 0.0) discard;
    fragColor = vec4(vColor.rgb, a);
}
)";

// A glyph drawn texel for texel on whole pixels: each pixel reads its one texel, which
// is what filtering would give there, for a quarter of the reads.
const char* kExactGlyphFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    float a = vColor.a * texelFetch(uAtlas, ivec2(vUv * vec2(textureSize(uAtlas, 0))), 0).r;
    if (a <= 0.0) discard;
    fragColor = vec4(vColor.rgb, a);
}
)";

}  // namespace

GlQuadPass::~GlQuadPass() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    for (Program& p : programs_)
        if (p.id) glDeleteProgram(p.id);
}

// Marks the program as tried before linking, so that a failure is not repeated for every later
// quad of that kind.
bool GlQuadPass::Link(Shape shape, std::string& error) {
    // Indexed by Shape, like `programs_`, so the entries must keep the order of that enum.
    static const char* const kFragments[kShapes] = {kShapeFragment, kGlyphFragment,
                                                    kExactGlyphFragment};
    Program& p = programs_[shape];
    p.tried = true;
    p.id = LinkShaderProgram(kVertex, kFragments[shape], error);
    if (!p.id) return false;
    p.uMatrix = glGetUniformLocation(p.id, "uMatrix");
    // The shape program has no atlas and skips this. A sampler's unit stays with its program, so
    // setting it once to 0, the unit Begin binds the atlas to, is enough.
    if (const int atlas = glGetUniformLocation(p.id, "uAtlas"); atlas >= 0) {
        glUseProgram(p.id);
        glUniform1i(atlas, 0);
    }
    return true;
}

// Links on first use and returns null if that failed. The error is logged once, since later calls
// find `tried` already set.
const GlQuadPass::Program* GlQuadPass::ProgramFor(Shape shape) {
    Program& p = programs_[shape];
    // Linking leaves its program current; the caller makes the one it draws with current.
    if (!p.tried)
        if (std::string error; !Link(shape, error)) Log::Error("{0}", error);
    return p.id ? &p : nullptr;
}

// Kinds are small whole numbers, which floats hold exactly, so comparing with == is sound. Any
// other value, the soft disc's 2 included, goes to the shape program.
GlQuadPass::Shape GlQuadPass::ShapeOf(const DrawList::QuadVertex& v) {
    if (v.kind == 1.0f) return kGlyph;
    if (v.kind == 3.0f) return kExactGlyph;
    return kShape;
}

bool GlQuadPass::Init(std::string& error) {
    // The shapes' program now, to know that quads can be drawn at all; the glyphs' on their
    // first quad (each program the driver keeps costs memory).
    if (!Link(kShape, error)) return false;

    using QuadVertex = DrawList::QuadVertex;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = sizeof(QuadVertex);
    auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(QuadVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(QuadVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(QuadVertex, lx)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(QuadVertex, hx)));
    glEnableVertexAttribArray(4);
    // Radius and the float after it arrive as vShape. With half size (20, 10) and radius 4, the
    // middle of the right edge gives q = (4, -6) and distance 0, so half coverage; the very corner
    // gives q = (4, 4) and about 1.66, so nothing.
    glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(QuadVertex, radius)));
    glEnableVertexAttribArray(5);
    // Colour bytes are normalised on the way in: 255 becomes 1.0 and 51 becomes 0.2.
    glVertexAttribPointer(5, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(QuadVertex, r)));
    glBindVertexArray(0);
    return true;
}

void GlQuadPass::Upload(const DrawList::Frame& frame) {
    const std::vector<DrawList::QuadVertex>& vertices = frame.vertices;
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(vertices.size() * sizeof(DrawList::QuadVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    world_ = frame.proj * frame.view;
    // Bottom and top are swapped so that y runs down from the top left: on an 800 x 600 frame (0,
    // 0) maps to (-1, 1) and (800, 600) to (1, -1).
    screen_ = glm::ortho(0.0f, static_cast<float>(frame.width), static_cast<float>(frame.height),
                         0.0f, -1.0f, 1.0f);
    shapes_.resize(vertices.size() / 6);
    // A quad's first vertex decides its kind for all six.
    for (size_t q = 0; q < shapes_.size(); ++q) shapes_[q] = ShapeOf(vertices[q * 6]);
    // Where each quad lands, in the frame's pixels (rows from the bottom), for a command's
    // space: a redraw of part of the frame leaves out the quads outside it.
    bounds_.assign(shapes_.size(), kEverywhere);
    const glm::vec2 size(static_cast<float>(frame.width), static_cast<float>(frame.height));
    for (const DrawList::Command& c : frame.commands) {
        if (c.isMesh) continue;
        static const glm::mat4 kIdentity(1.0f);
        const glm::mat4& m = c.space == DrawList::kWorld ? world_ : kIdentity;
        const size_t first = static_cast<size_t>(c.first) / 6;
        // Commands count vertices, so first 12 and count 18 mean quads 2 to 4. The clamp keeps a
        // command from reading past the uploaded quads.
        const size_t end = std::min(shapes_.size(), first + static_cast<size_t>(c.count) / 6);
        for (size_t q = first; q < end; ++q) {
            glm::vec2 lo(1e9f), hi(-1e9f);
            bool known = true;
            for (size_t k = q * 6; k < q * 6 + 6; ++k) {
                const DrawList::QuadVertex& v = vertices[k];
                glm::vec2 p;
                if (c.space == DrawList::kScreen) {
                    // Screen positions are already pixels and just need their rows flipped: y 10
                    // on a 600 high frame becomes 590.
                    p = {v.x, size.y - v.y};
                } else {
                    const glm::vec4 clip = m * glm::vec4(v.x, v.y, v.z, 1.0f);
                    // Dividing by a w of zero or less would mirror the point or blow it up, giving
                    // false bounds.
                    if (clip.w <= 1e-6f) {
                        known = false;  // behind the eye: it may reach anywhere
                        break;
                    }
                    // Goes from clip space to pixels: on an 800 wide frame x / w = 0.5 lands at
                    // 1.5 * 0.5 * 800 = 600.
                    p = (glm::vec2(clip) / clip.w + 1.0f) * 0.5f * size;
                }
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
            // The quad keeps kEverywhere, so that it isn't dropped on the strength of a
            // half-measured box.
            if (!known) continue;
            // A pixel's worth of margin for the rasteriser's own rounding.
            const int x0 = static_cast<int>(std::floor(lo.x)) - 1;
            const int y0 = static_cast<int>(std::floor(lo.y)) - 1;
            // For x from 10.3 to 20.6, x0 is 9 and the width 21 + 1 - 9 = 13, which covers 9 up to
            // 22.
            bounds_[q] = {x0, y0, static_cast<int>(std::ceil(hi.x)) + 1 - x0,
                          static_cast<int>(std::ceil(hi.y)) + 1 - y0};
        }
    }
    drawCalls_ = 0;
}

// Draw binds neither texture nor vertex array itself, so call this again after another pass has
// bound its own.
void GlQuadPass::Begin(GlState& state, unsigned atlasTexture) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlasTexture);
    state.VertexArray(vao_);
}

void GlQuadPass::Draw(GlState& state, const DrawList::Command& c,
                      std::optional<GlState::Box> scissor) {
    // A command in neither world nor screen space has its positions taken as clip coordinates.
    static const glm::mat4 kIdentity(1.0f);
    const glm::mat4& m = c.space == DrawList::kWorld    ? world_
                         : c.space == DrawList::kScreen ? screen_
                                                        : kIdentity;
    // Additive quads brighten the colour and leave the target's alpha alone. The others cover what
    // is below, alpha included: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
    if (c.blend == DrawList::kAdditive)
        state.Blend(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
        state.Blend(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    state.DepthTest(c.depthTest);
    // Quads may be see-through, so they leave no depth that would hide something drawn behind them
    // later.
    state.DepthWrite(false);
    state.Scissor(scissor);
    const auto inside = [&](size_t q) {
        if (!scissor) return true;
        const GlState::Box& b = bounds_[q];
        // Boxes that merely touch don't overlap: a quad ending at x = 10 is left out of a scissor
        // starting at 10.
        return b.x < scissor->x + scissor->w && scissor->x < b.x + b.w &&
               b.y < scissor->y + scissor->h && scissor->y < b.y + b.h;
    };
    // Runs of quads of one shape, in the command's order, without those the scissor
    // leaves nothing of.
    const size_t first = static_cast<size_t>(c.first) / 6;
    const size_t end = std::min(shapes_.size(), first + static_cast<size_t>(c.count) / 6);
    // Blending depends on order, so quads are never regrouped by kind. Two shapes, two glyphs and
    // a shape make three draws; a quad outside the scissor also ends a run.
    for (size_t q = first; q < end;) {
        if (!inside(q)) {
            ++q;
            continue;
        }
        const Shape shape = shapes_[q];
        size_t runEnd = q + 1;
        while (runEnd < end && shapes_[runEnd] == shape && inside(runEnd)) ++runEnd;
        if (const Program* p = ProgramFor(shape)) {
            state.Program(p->id);
            // The matrix belongs to the program, which may last have drawn in another space, so it
            // is set for each run, after the program is made current.
            glUniformMatrix4fv(p->uMatrix, 1, GL_FALSE, glm::value_ptr(m));
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(q * 6),
                         static_cast<GLsizei>((runEnd - q) * 6));
            ++drawCalls_;
        }
        // Moves on even when the program is missing: that run goes undrawn and the rest of the
        // command still shows.
        q = runEnd;
    }
}
