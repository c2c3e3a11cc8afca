#pragma once

// Draws the scene's render model with OpenGL 3.3 core (shaders kept to what OpenGL ES 3.0
// also compiles). A frame is first built on the CPU from the scene: the main camera's
// meshes, sprites, glows and lines, then every canvas's UI, as batched quads and mesh
// draws. When that description equals the last one drawn, nothing is drawn: an idle
// frame costs only its build. Frames are drawn into an offscreen target (multisampled
// when the driver allows), so the last frame can be shown again or saved at any time; on a
// software rasteriser whose window keeps its back buffer they go straight into the window.
//
// World order: opaque meshes (render queue below 2500, no blending) with depth writes;
// then, sorted by render queue, sorting order and distance (far first), blended meshes
// and sprites (queue 3000; depth-tested, no depth writes) and particle glows (additive);
// then lines. The UI comes last, canvas by canvas, clipped by its scroll views.
// A sprite that is not empty is text (a glyph such as "♔") whose ink fills its box;
// an empty one is a plain square of its colour. Mesh lighting is a fixed light from the
// upper left, tuned so that a surface facing the camera shows exactly its colour.

#include <cstdint>
#include <filesystem>
#include <glm/mat4x4.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ColorRGBA.h"
#include "engine/core/Vec2.h"
#include "engine/render/DrawList.h"
#include "platform/sdl/render/GlState.h"
#include "engine/ui/Rect.h"

class GlLitMeshPass;
class GlMeshLibrary;
class GlyphAtlas;
class Label;
class Image;
class Scene;
class SceneObject;
class SdlTextMeasurer;

class GlRenderer {
public:
    explicit GlRenderer(SdlTextMeasurer& fonts);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Compiles the shaders and makes the buffers; needs the GL context current. Asks for
    // `msaaSamples` (clamped to what the driver offers; 0 or 1 for none; none on Mesa's
    // software rasterisers, where it would triple the CPU cost of every frame).
    bool Init(int msaaSamples, std::string& error);
    // Where the model meshes are read from (<folder>/<key>.mesh).
    void SetModelFolder(const std::filesystem::path& folder);

    // Builds the frame for a drawable of `width` x `height` pixels; true when it differs
    // from the frame last drawn (or nothing was drawn yet, or Invalidate() was called).
    bool Prepare(const Scene& scene, int width, int height);
    // Draws the prepared frame into the offscreen target, or into the window's own back
    // buffer when drawing to the window.
    void Draw();
    // Copies the last drawn frame to the window's framebuffer (swap afterwards); nothing to
    // do when drawing to the window.
    void Present();
    // Draw straight into the window's back buffer, with no offscreen frame: only for a
    // window whose back buffer keeps its pixels between frames (presented by copying, not
    // swapping) and has a depth buffer, so a redraw of the damaged part alone is enough.
    void DrawToWindow(bool on);
    bool DrawsToWindow() const { return toWindow_; }
    // Mesa's software rasterisers: every pixel drawn is processor time.
    bool SoftwareRasteriser() const { return software_; }
    bool Multisampled() const { return samples_ > 0; }
    bool HasFrame() const { return hasFrame_; }
    // The last drawn frame as RGB rows, top row first.
    bool ReadPixels(std::vector<uint8_t>& rgb, int& width, int& height);
    // The part of the frame the last Draw redrew (pixels, rows from the bottom); none when
    // it redrew all of it.
    std::optional<Rect> LastDamage() const { return lastDamage_; }
    // Makes the next Prepare report a change.
    void Invalidate() { invalidated_ = true; }

    struct Stats {
        size_t quads = 0;
        size_t meshes = 0;
        size_t drawCalls = 0;
        size_t glyphs = 0;  // in the atlas
        uint64_t shadowRedraws = 0;  // over the whole run
    };
    Stats LastStats() const { return stats_; }

    // The frame description (public for the frame builder's helpers).
    using QuadVertex = DrawList::QuadVertex;

private:
    using Command = DrawList::Command;
    using Frame = DrawList::Frame;
    static constexpr int kWorld = DrawList::kWorld, kScreen = DrawList::kScreen,
                         kNdc = DrawList::kNdc;
    static constexpr int kAlpha = DrawList::kAlpha, kAdditive = DrawList::kAdditive;
    struct WorldItem;
    struct Clip {
        bool on = false;
        int x = 0, y = 0, w = 0, h = 0;
    };

    void Build(const Scene& scene, int width, int height);
    void BuildWorld(const Scene& scene);
    void FoldBackdrops();
    void CollectWorld(const SceneObject& object, const glm::mat4& parent,
                      std::vector<WorldItem>& items, size_t& sequence);
    void BuildUi(const Scene& scene);
    void AddImage(const Image& image, const Clip& clip);
    void AddLabel(const Label& label, const Clip& clip);
    // Text whose ink fills `box` (text units mapped to output by `toOutput`, per unit of
    // `pixelsPerUnit` screen pixels).
    void AddFittedText(const std::string& text, const glm::mat4& toOutput, Vec2 boxSize,
                       float pixelsPerUnit, bool yDown, ColorRGBA color, int space, bool depthTest,
                       const Clip& clip, bool snap);
    void AddQuad(const QuadVertex corners[4], int space, int blend, bool depthTest,
                 const Clip& clip);
    void AddMesh(const WorldItem& item);
    // A flat quad whose material carries an emission map shows that glyph (a trigger's
    // piece icon, the goal's mark) in its emission colour.
    void AddEmissionGlyph(const WorldItem& item, const glm::mat4& viewProj, glm::vec2 screen);
    std::optional<Rect> Damage() const;
    void EnsureTargets(int width, int height);
    // Compiled on the first frame that has a mesh: a 2D intro does not wait for it.
    bool EnsureMeshProgram();
    void ReleaseTargets();
    int PixelSizeFor(float pixels) const;

    SdlTextMeasurer& fonts_;
    std::unique_ptr<GlyphAtlas> atlas_;
    std::unique_ptr<GlMeshLibrary> meshes_;
    std::unique_ptr<GlLitMeshPass> lit_;  // perspective frames; none when it failed to start
    GlState state_;                       // what every pass sets goes through it
    void DrawShadows(const Frame& f);
    Frame building_, drawn_;
    bool hasFrame_ = false;
    bool invalidated_ = true;
    Stats stats_;
    std::optional<Rect> lastDamage_;

    unsigned quadProgram_ = 0, meshProgram_ = 0;
    unsigned quadVao_ = 0, quadVbo_ = 0;
    int uQuadMatrix_ = -1, uQuadAtlas_ = -1;
    int uModelView_ = -1, uProj_ = -1, uNormalMatrix_ = -1, uColor_ = -1, uEmission_ = -1,
        uOrtho_ = -1;
    int samples_ = 0;
    bool software_ = false;
    bool toWindow_ = false;
    bool meshProgramFailed_ = false;
    int targetWidth_ = 0, targetHeight_ = 0;
    unsigned msFbo_ = 0, msColor_ = 0, msDepth_ = 0;
    unsigned frameFbo_ = 0, frameColor_ = 0, frameDepth_ = 0;
};
