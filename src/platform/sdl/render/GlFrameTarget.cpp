/*
 * Chooses the framebuffer that drawing goes to, resolves its samples and copies the result to the
 * window. Begin makes or reuses the buffers and binds one; after drawing, End resolves a
 * multisampled one, and Present or ReadPixels takes the finished frame. A refined frame repeats
 * Begin and End for each band, then calls EndRefined. When the driver refuses multisampling, the
 * sample count concerned drops to 0, and later frames take the plain path.
 */
#include "platform/sdl/render/GlFrameTarget.h"

#include "platform/sdl/render/Gl.h"

#include <algorithm>
#include <tuple>

#include "engine/core/Log.h"

// Deletes GL objects, so the context that made them must still be current.
GlFrameTarget::~GlFrameTarget() {
    Release();
    ReleaseRefined();
}

bool GlFrameTarget::DrawToWindow(bool on) {
    // Multisampling wins: with samples_ above 0 the request counts as off, so a multisampled
    // target never resolves into the window directly.
    const bool want = on && samples_ == 0;
    if (want == toWindow_) return false;
    toWindow_ = want;
    Release();
    return true;
}

void GlFrameTarget::Release() {
    for (unsigned* fbo : {&msFbo_, &frameFbo_})
        if (*fbo) glDeleteFramebuffers(1, fbo), *fbo = 0;
    for (unsigned* rb : {&msColor_, &msDepth_, &frameColor_, &frameDepth_})
        if (*rb) glDeleteRenderbuffers(1, rb), *rb = 0;
    // With no size left, nothing matches in Make, and the next Begin sets the size again.
    width_ = height_ = 0;
}

void GlFrameTarget::ReleaseRefined() {
    if (refineFbo_) glDeleteFramebuffers(1, &refineFbo_), refineFbo_ = 0;
    for (unsigned* rb : {&refineColor_, &refineDepth_})
        if (*rb) glDeleteRenderbuffers(1, rb), *rb = 0;
    refineWidth_ = refineRows_ = 0;
}

int GlFrameTarget::RefineRows(int width, int height) const {
    // OpenGL ES resolves a multisampled frame only into the same rectangle: one band.
    if (!GlIsDesktop()) return std::max(height, 1);
    // About 1 MB of samples, colour and depth (a whole 1920 x 1080 frame's are 66 MB):
    // small bands stay in the processor's caches and are no slower than large ones.
    constexpr long kBudget = 1L << 20;
    // Each sample takes 8 bytes, 4 of colour and 4 of depth. At 800 pixels and 4 samples a row is
    // 25600 bytes, giving 40 rows; at 1920 the budget gives 17, which the minimum raises to 32.
    // The result may exceed the frame's height, and End cuts off the excess.
    const long perRow = static_cast<long>(std::max(width, 1)) * std::max(refineSamples_, 1) * 8;
    return static_cast<int>(std::max(32L, kBudget / perRow));
}

// Made for a refined frame's first band and freed after its last.
bool GlFrameTarget::MakeRefined(int width, int height) {
    // Bands of one size share the target, so only the first pays for making it.
    if (refineFbo_ && refineWidth_ == width && refineRows_ == height) return true;
    ReleaseRefined();
    refineWidth_ = width;
    refineRows_ = height;
    glGenFramebuffers(1, &refineFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, refineFbo_);
    for (auto [rb, format, attachment] :
         {std::tuple{&refineColor_, GL_RGBA8, GL_COLOR_ATTACHMENT0},
          std::tuple{&refineDepth_, GL_DEPTH_COMPONENT24, GL_DEPTH_ATTACHMENT}}) {
        glGenRenderbuffers(1, rb);
        glBindRenderbuffer(GL_RENDERBUFFER, *rb);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, refineSamples_,
                                         static_cast<GLenum>(format), width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, static_cast<GLenum>(attachment),
                                  GL_RENDERBUFFER, *rb);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
    ReleaseRefined();
    refineSamples_ = 0;  // not on this driver: frames stay as they are
    return false;
}

// Depth belongs to whichever framebuffer is drawn into. With multisampling the frame itself gets
// colour only, since End resolves nothing else.
void GlFrameTarget::Make(int width, int height) {
    if (width == width_ && height == height_ && frameFbo_) return;
    Release();
    auto storage = [&](unsigned& rb, int samples, GLenum format) {
        glGenRenderbuffers(1, &rb);
        glBindRenderbuffer(GL_RENDERBUFFER, rb);
        if (samples > 0)
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
        else
            glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    };
    glGenFramebuffers(1, &frameFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, frameFbo_);
    storage(frameColor_, 0, GL_RGBA8);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, frameColor_);
    if (samples_ == 0) {
        storage(frameDepth_, 0, GL_DEPTH_COMPONENT24);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  frameDepth_);
    } else {
        glGenFramebuffers(1, &msFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, msFbo_);
        storage(msColor_, samples_, GL_RGBA8);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor_);
        storage(msDepth_, samples_, GL_DEPTH_COMPONENT24);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            // No multisampling after all: draw straight into the frame.
            glDeleteFramebuffers(1, &msFbo_);
            glDeleteRenderbuffers(1, &msColor_);
            glDeleteRenderbuffers(1, &msDepth_);
            // Begin picks its target by msFbo_, so clearing it sends drawing to the frame, which
            // now needs the depth buffer it was made without.
            msFbo_ = msColor_ = msDepth_ = 0;
            samples_ = 0;
            glBindFramebuffer(GL_FRAMEBUFFER, frameFbo_);
            storage(frameDepth_, 0, GL_DEPTH_COMPONENT24);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                      frameDepth_);
        }
    }
    width_ = width;
    height_ = height;
}

void GlFrameTarget::Begin(int width, int height, int from, int rows) {
    if (toWindow_) {
        width_ = width;
        height_ = height;
    } else {
        Make(width, height);
    }
    // MakeRefined comes last because it allocates; if it fails, refining_ stays false and the
    // ordinary target is bound below.
    refining_ = rows > 0 && CanRefine() && MakeRefined(width, rows);
    refineFrom_ = from;
    glBindFramebuffer(GL_FRAMEBUFFER, refining_ ? refineFbo_
                                      : toWindow_ ? 0
                                      : msFbo_    ? msFbo_
                                                  : frameFbo_);
    // A band holds the frame's rows from `from` up.
    glViewport(0, refining_ ? -from : 0, width, height);
}

void GlFrameTarget::End() {
    const unsigned from = refining_ ? refineFbo_ : msFbo_;
    // Without a multisampled source the drawing already went into the frame or the window.
    if (!from) return;
    // The scissor box clips blits too, and one left from drawing would cut the copy short.
    glDisable(GL_SCISSOR_TEST);
    if (refining_) glGetError();  // only the resolve's own error counts below
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, refining_ && toWindow_ ? 0 : frameFbo_);
    if (!refining_) {
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        return;
    }
    // The last band may reach past the top: 1080 rows in bands of 32 leave 24 for the band from
    // row 1056.
    const int rows = std::min(refineRows_, height_ - refineFrom_);
    glBlitFramebuffer(0, 0, width_, rows, 0, refineFrom_, width_, refineFrom_ + rows,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    refining_ = false;
    // Leaves the frame bound for reading and drawing, so anything drawn after the band lands on
    // the resolved picture.
    glBindFramebuffer(GL_FRAMEBUFFER, toWindow_ ? 0 : frameFbo_);
    if (glGetError() != GL_NO_ERROR) {
        // The driver would not resolve into this frame: it keeps the frame as drawn before.
        Log::Info("No refined frames: the multisampled frame does not resolve here");
        refineSamples_ = 0;
    }
}

void GlFrameTarget::Present() {
    // Before the first offscreen Begin there is no frame to copy.
    if (toWindow_ || !frameFbo_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frameFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Reads the resolved frame, so a multisampled one needs its End first. Both sizes and `rgb` are
// set even when the result is false, and the window's framebuffer is left bound.
bool GlFrameTarget::ReadPixels(std::vector<uint8_t>& rgb, int& width, int& height) const {
    width = width_;
    height = height_;
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, toWindow_ ? 0 : frameFbo_);
    if (toWindow_) glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    rgb.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    // GL returns the bottom row first, so rows are swapped while alpha is dropped: with a height
    // of 1080, output row 0 comes from row 1079.
    for (int y = 0; y < height; ++y) {
        const uint8_t* src =
            rgba.data() + static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) * 4;
        uint8_t* dst = rgb.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 3;
        for (int x = 0; x < width; ++x) {
            dst[x * 3 + 0] = src[x * 4 + 0];
            dst[x * 3 + 1] = src[x * 4 + 1];
            dst[x * 3 + 2] = src[x * 4 + 2];
        }
    }
    return glGetError() == GL_NO_ERROR;
}
