#pragma once

// Draws the scene's render model with OpenGL 3.3 core (shaders kept to what OpenGL ES 3.0
// also compiles), as a composer of passes: the frame builder turns the scene into a plain
// list of draw commands; when that list equals the last one drawn, nothing is drawn (an
// idle frame costs only its build). Otherwise the commands are drawn by kind (lit meshes
// with their shadows in a perspective frame, flat meshes in an orthographic one, quads
// and text) into the frame target, redrawing only the part that changed when that is
// enough. Every pass sets GL state through one keeper.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/ui/Rect.h"
#include "platform/sdl/render/GlState.h"

class FrameBuilder;
class GlFlatMeshPass;
class GlFrameTarget;
class GlLitMeshPass;
class GlMeshLibrary;
class GlQuadPass;
class GlyphAtlas;
class Scene;
class SdlTextMeasurer;

class GlRenderer {
public:
    explicit GlRenderer(SdlTextMeasurer& fonts);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Compiles the shaders and makes the buffers; needs the GL context current. Asks for
    // `msaaSamples` (clamped to what the driver offers; 0 or 1 for none). Mesa's software
    // rasterisers (and the browser's SwiftShader) draw every frame without (it would triple
    // the CPU cost of each) and use them for refined frames only. `rendererName` names the
    // driver where GL_RENDERER does not (a browser masks it); empty: GL_RENDERER's.
    bool Init(int msaaSamples, std::string& error, const std::string& rendererName = {});
    // Where the model meshes are read from (<folder>/<key>.mesh).
    void SetModelFolder(const std::filesystem::path& folder);

    // Builds the frame for a drawable of `width` x `height` pixels; true when it differs
    // from the frame last drawn (or nothing was drawn yet, or Invalidate() was called).
    bool Prepare(const Scene& scene, int width, int height);
    // Draws the prepared frame into the frame target.
    void Draw();
    // Copies the last drawn frame to the window's framebuffer (swap afterwards); nothing to
    // do when drawing to the window.
    void Present();
    // Draw straight into the window's back buffer, with no offscreen frame: only for a
    // window whose back buffer keeps its pixels between frames (presented by copying, not
    // swapping) and has a depth buffer, so a redraw of the damaged part alone is enough.
    void DrawToWindow(bool on);
    bool DrawsToWindow() const;
    // Mesa's software rasterisers: every pixel drawn is processor time.
    bool SoftwareRasteriser() const { return software_; }
    bool Multisampled() const;
    // Whether Refine() would draw: a frame was drawn without multisampling, not yet refined,
    // on a driver that can multisample a frame now and then.
    bool CanRefine() const;
    // Draws the last frame again, all of it, multisampled: smooth edges for a scene at
    // rest, where every frame multisampled would cost too much.
    void Refine();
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

private:
    using Command = DrawList::Command;
    using Frame = DrawList::Frame;

    std::optional<Rect> Damage() const;
    void DrawShadows(const Frame& f);
    // The lit pass, linked on the first call; null when it cannot start.
    GlLitMeshPass* LitPass();

    std::unique_ptr<GlyphAtlas> atlas_;
    std::unique_ptr<GlMeshLibrary> meshes_;
    std::unique_ptr<FrameBuilder> builder_;
    std::unique_ptr<GlFrameTarget> target_;
    std::unique_ptr<GlQuadPass> quads_;
    std::unique_ptr<GlFlatMeshPass> flat_;
    std::unique_ptr<GlLitMeshPass> lit_;  // perspective frames; none when it failed to start
    bool litTried_ = false;
    GlState state_;
    Frame building_, drawn_;
    bool hasFrame_ = false;
    bool invalidated_ = true;
    bool software_ = false;
    std::optional<Rect> refineBand_;  // the band of a refined frame Draw is drawing
    bool refined_ = false;            // the last drawn frame is refined
    Stats stats_;
    std::optional<Rect> lastDamage_;
};
