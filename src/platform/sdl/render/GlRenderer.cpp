/*
 * Turns a scene into pixels through two command frames: Prepare fills building_, Draw renders it
 * and swaps it into drawn_, which the next Prepare and Damage compare against. Init comes first,
 * then for each frame Prepare, Draw when it returned true, and Present. hasFrame_ and invalidated_
 * decide whether drawn_ may serve as a reference; when it may not, the whole frame is redrawn.
 * Refine feeds drawn_ back through the same Draw in horizontal bands, marked by refineBand_.
 */
#include "platform/sdl/render/GlRenderer.h"

#include "platform/sdl/render/Gl.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/FrameBuilder.h"
#include "platform/sdl/render/GlFlatMeshPass.h"
#include "platform/sdl/render/GlFrameTarget.h"
#include "platform/sdl/render/GlLitMeshPass.h"
#include "platform/sdl/render/GlMeshDamage.h"
#include "platform/sdl/render/GlMeshLibrary.h"
#include "platform/sdl/render/GlQuadPass.h"
#include "platform/sdl/render/GlyphAtlas.h"

// builder_ is built from *atlas_ and *meshes_, so both must stay declared before it in the class:
// members are initialised in declaration order, whatever this list says.
GlRenderer::GlRenderer(SdlTextMeasurer& fonts)
    : atlas_(std::make_unique<GlyphAtlas>(fonts)),
      meshes_(std::make_unique<GlMeshLibrary>()),
      builder_(std::make_unique<FrameBuilder>(*atlas_, *meshes_)),
      target_(std::make_unique<GlFrameTarget>()),
      quads_(std::make_unique<GlQuadPass>()),
      flat_(std::make_unique<GlFlatMeshPass>()) {}

// Defined here, where the pass headers are included: unique_ptr cannot delete types that the class
// header only forward-declares.
GlRenderer::~GlRenderer() = default;

bool GlRenderer::Init(int msaaSamples, std::string& error, const std::string& rendererName) {
    if (!quads_->Init(error)) return false;
    meshes_->Init();
    // The lit pass waits for the first frame that needs it (LitPass): the intro, the menus
    // and the flat board never do.
    if (!atlas_->Init()) {
        error = "Cannot create the glyph texture";
        return false;
    }
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Asking for 8 on a driver that offers 4 gives 4.
    int samples = std::min(msaaSamples, static_cast<int>(maxSamples));
    const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString can return null, and a std::string must not be built from that, hence the last
    // fallback.
    const std::string renderer = !rendererName.empty() ? rendererName : name ? name : "";
    software_ = renderer.find("llvmpipe") != std::string::npos ||
                renderer.find("softpipe") != std::string::npos ||
                renderer.find("SwiftShader") != std::string::npos;
    if (samples > 1 && software_) {
        // On a software rasteriser multisampling triples the CPU cost of every frame: only
        // the frame a scene comes to rest on gets it.
        Log::Info("Software rendering ({0}): anti-aliasing at rest only", renderer);
        target_->SetRefineSamples(samples);
        samples = 0;
    }
    target_->SetSamples(samples);
    // Picks up a GL error left by the steps above that they did not report themselves.
    if (glGetError() != GL_NO_ERROR) {
        error = "OpenGL set-up failed";
        return false;
    }
    return true;
}

void GlRenderer::SetModelFolder(const std::filesystem::path& folder) {
    meshes_->SetModelFolder(folder);
}

bool GlRenderer::DrawsToWindow() const { return target_->DrawsToWindow(); }

bool GlRenderer::Multisampled() const { return target_->Multisampled(); }

bool GlRenderer::CanRefine() const {
    return hasFrame_ && !invalidated_ && !refined_ && target_->CanRefine();
}

void GlRenderer::Refine() {
    if (!CanRefine()) return;
    // The frame last drawn is drawn again band by band, each as a damaged part (Draw swaps
    // the two frames back).
    const int width = drawn_.width, height = drawn_.height;
    // With 1000 rows in bands of 256, the bands start at 0, 256, 512 and 768, and the last is only
    // 232 high.
    const int rows = target_->RefineRows(width, height);
    for (int from = 0; from < height; from += rows) {
        refineBand_ = Rect{0.0f, static_cast<float>(from), static_cast<float>(width),
                           static_cast<float>(std::min(rows, height - from))};
        // Draw reads building_, so the last frame goes there. Draw's closing swap returns it to
        // drawn_ for the next band, and a frame already prepared comes back to building_ intact.
        std::swap(building_, drawn_);
        Draw();
    }
    refineBand_.reset();
    target_->EndRefined();
    // Each band recorded itself as the last damage, but together they redrew everything.
    lastDamage_.reset();
    // Set after the loop, since each Draw clears it.
    refined_ = true;
}

void GlRenderer::DrawToWindow(bool on) {
    if (!target_->DrawToWindow(on)) return;
    // The frame drawn before does not count for the new target: nothing is presented, read back or
    // partly redrawn until a full Draw.
    invalidated_ = true;
    hasFrame_ = false;
}

bool GlRenderer::Prepare(const Scene& scene, int width, int height) {
    builder_->Build(scene, width, height, building_);
    if (atlas_->Overflowed()) {
        // Start the atlas afresh with only what this frame needs.
        atlas_->Clear();
        // Clear enlarges the atlas only while its overflow flag is up, so the flag is lowered
        // after it, not before.
        atlas_->ClearOverflow();
        builder_->Build(scene, width, height, building_);
        // A glyph that still does not fit raises the flag again. Left up, it would make the next
        // Prepare rebuild even if that frame fits.
        atlas_->ClearOverflow();
        // Glyphs may have moved in the atlas, so a comparison with the old frame's quads proves
        // nothing.
        invalidated_ = true;
    }
    return invalidated_ || !hasFrame_ || !(building_ == drawn_);
}

// None means the whole frame must be redrawn. For meshes, multiplying by the inverse view takes
// the camera back out of modelView, leaving the mesh's place in the world.
std::optional<Rect> GlRenderer::Damage() const {
    if (!hasFrame_ || invalidated_) return std::nullopt;
    return DrawList::Damage(building_, drawn_,
                            [this](const Command& c, const glm::mat4& inverseView,
                                   const glm::mat4& viewProj, glm::vec2 size, glm::vec2& lo,
                                   glm::vec2& hi) {
                                return GlMeshDamage::Add(meshes_->Get(c.mesh),
                                                         inverseView * c.modelView, viewProj,
                                                         size, c.castsShadow, lo, hi);
                            });
}

GlLitMeshPass* GlRenderer::LitPass() {
    if (litTried_) return lit_.get();
    // Set before the attempt, so a failure is logged once and later calls return null without
    // linking again.
    litTried_ = true;
    lit_ = std::make_unique<GlLitMeshPass>();
    if (std::string error; !lit_->Init(error)) {
        // The board still draws, only flat-lit.
        Log::Error("{0}", error);
        lit_.reset();
    }
    return lit_.get();
}

// Needs lit_ to be non-null, which Draw ensures by calling it only for a lit frame. Meshes that
// cast no shadow are passed too, with their flag.
void GlRenderer::DrawShadows(const Frame& f) {
    std::vector<GlLitMeshPass::Item> items;
    for (const Command& c : f.commands)
        if (c.isMesh) items.push_back({&meshes_->Get(c.mesh), c.modelView, c.castsShadow});
    lit_->RenderShadows(state_, items, f.view);
}

void GlRenderer::Draw() {
    const Frame& f = building_;
    if (f.width <= 0 || f.height <= 0) return;
    // Redraw only what changed when only some commands did (a piece sliding over the
    // board): the offscreen frame, or the window's kept back buffer, holds the rest.
    const std::optional<Rect> damage = refineBand_ ? refineBand_ : Damage();
    lastDamage_ = damage;
    // Prepare only rasterised new glyphs into memory; they must reach the texture before a quad
    // samples it.
    atlas_->Upload();
    GlState& state = state_;
    state.Forget();
    // LitPass() stands last so that the shaders are linked only once a perspective frame really
    // holds a mesh.
    const bool lit = !f.ortho &&
                     std::any_of(f.commands.begin(), f.commands.end(),
                                 [](const Command& c) { return c.isMesh; }) &&
                     LitPass() != nullptr;
    if (lit) DrawShadows(f);
    target_->Begin(f.width, f.height, refineBand_ ? static_cast<int>(refineBand_->y) : 0,
                   refineBand_ ? target_->RefineRows(f.width, f.height) : 0);
    // While refining, the target may hold only a band: if it starts at row 256, a box at y = 300
    // is set at 44.
    state.ScissorFrom(target_->BoundFrom());
    state.CullBackFaces(false);
    glDepthFunc(GL_LEQUAL);
    // Every pass draws inside the damaged part only, when the frame redraws a part.
    const auto clipTo = [&](std::optional<GlState::Box> box) -> std::optional<GlState::Box> {
        if (!damage) return box;
        const GlState::Box d{static_cast<int>(damage->x), static_cast<int>(damage->y),
                             static_cast<int>(damage->width), static_cast<int>(damage->height)};
        if (!box) return d;
        // A box {10, 10, 50, 50} and damage {40, 0, 100, 30} give {40, 10, 20, 20}. When the two
        // do not meet, the size is held at zero, because glScissor rejects negative ones.
        const int l = std::max(box->x, d.x), b = std::max(box->y, d.y);
        const int r = std::min(box->x + box->w, d.x + d.w), t = std::min(box->y + box->h, d.y + d.h);
        return GlState::Box{l, b, std::max(0, r - l), std::max(0, t - b)};
    };
    // glClear obeys the scissor and the depth mask, so both are set first: pixels outside the
    // damage survive, and depth really is cleared.
    state.Scissor(clipTo(std::nullopt));
    state.DepthWrite(true);
    glClearColor(f.clear.r, f.clear.g, f.clear.b, 1.0f);
    // Depth is cleared only for a frame that uses it (the intro and the menus do not).
    const bool usesDepth = std::any_of(f.commands.begin(), f.commands.end(),
                                       [](const Command& c) { return c.isMesh || c.depthTest; });
    glClear(GL_COLOR_BUFFER_BIT | (usesDepth ? GL_DEPTH_BUFFER_BIT : 0));
    quads_->Upload(f);

    stats_ = {};
    // Commands keep their list order, so a pass begins again at every change of kind: mesh, mesh,
    // quad, mesh takes three Begins.
    enum Pass { kNone, kLitPass, kFlatPass, kQuadPass } pass = kNone;
    for (const Command& c : f.commands) {
        if (c.isMesh) ++stats_.drawCalls;
        if (c.isMesh && lit) {
            // Redrawing a part: a mesh wholly outside it has nothing to add.
            if (damage && GlMeshDamage::Outside(meshes_->Get(c.mesh), c.modelView, f.proj,
                                                glm::vec2(f.width, f.height), *damage))
                continue;
            if (pass != kLitPass) {
                lit_->Begin(state, f.view, f.proj, f.clear);
                // The last quad command may have left its own, narrower scissor behind.
                state.Scissor(clipTo(std::nullopt));
                state.DepthTest(true);
                pass = kLitPass;
            }
            state.MaterialBlend(c.srcBlend, c.dstBlend);
            state.DepthWrite(c.zWrite);
            lit_->Draw(state, {&meshes_->Get(c.mesh), c.modelView, c.castsShadow},
                       {c.color, c.emission, c.shine});
            ++stats_.meshes;
        } else if (c.isMesh) {
            // Meshes come here in an orthographic frame, or in a perspective one whose lit pass
            // failed to start. If the flat pass is not ready either, they are left out.
            if (!flat_->Ready()) continue;
            if (pass != kFlatPass) {
                state.CullBackFaces(false);
                flat_->Begin(state, f);
                state.Scissor(clipTo(std::nullopt));
                pass = kFlatPass;
            }
            flat_->Draw(state, meshes_->Get(c.mesh), c);
            ++stats_.meshes;
        } else {
            if (pass != kQuadPass) {
                // A mesh pass may have left culling on, which could drop quads by their winding.
                state.CullBackFaces(false);
                quads_->Begin(state, atlas_->Texture());
                pass = kQuadPass;
            }
            quads_->Draw(state, c,
                         clipTo(c.scissor ? std::optional(GlState::Box{c.sx, c.sy, c.sw, c.sh})
                                          : std::nullopt));
            // Two triangles of three vertices make a quad, so a count of 18 is 3 quads.
            stats_.quads += static_cast<size_t>(c.count / 6);
        }
    }
    state.VertexArray(0);
    state.CullBackFaces(false);
    // The band offset goes back to zero and the scissor off before the target ends the frame, as
    // GL's clears and blits are clipped by it.
    state.ScissorFrom(0);
    state.Scissor(std::nullopt);
    state.DepthWrite(true);
    target_->End();

    stats_.drawCalls += quads_->DrawCalls();
    stats_.glyphs = atlas_->GlyphCount();
    stats_.shadowRedraws = lit_ ? lit_->ShadowRedraws() : 0;
    // Swapping makes this frame the next reference without copying its commands.
    std::swap(drawn_, building_);
    hasFrame_ = true;
    invalidated_ = false;
    // A newly drawn frame can be refined again; Refine sets the flag once its bands are done.
    refined_ = false;
}

void GlRenderer::Present() {
    if (hasFrame_) target_->Present();
}

bool GlRenderer::ReadPixels(std::vector<uint8_t>& rgb, int& width, int& height) {
    if (!hasFrame_) return false;
    return target_->ReadPixels(rgb, width, height);
}
