#pragma once

// Where a frame is drawn and how it reaches the window. Frames go into an offscreen frame
// (through a multisampled target when anti-aliasing is on), so the last frame can be shown
// again or read back at any time. A window whose back buffer keeps its pixels between
// frames can be drawn into directly instead, with no offscreen frame at all. A target that
// does not multisample every frame can still draw one refined frame now and then, band by
// band of rows through a small multisampled target of its own, made for that frame and
// freed after it: a whole frame's samples would raise the game's peak memory by tens of MB.

#include <cstdint>
#include <vector>

class GlFrameTarget {
public:
    GlFrameTarget() = default;
    ~GlFrameTarget();
    GlFrameTarget(const GlFrameTarget&) = delete;
    GlFrameTarget& operator=(const GlFrameTarget&) = delete;

    // Samples per pixel for the multisampled target; below 2 for none.
    void SetSamples(int samples) { samples_ = samples < 2 ? 0 : samples; }
    bool Multisampled() const { return samples_ > 0; }
    // Samples per pixel for a refined frame (below 2 for none); only without multisampling.
    void SetRefineSamples(int samples) { refineSamples_ = samples < 2 ? 0 : samples; }
    bool CanRefine() const { return samples_ == 0 && refineSamples_ > 0; }
    // Draw into the window's back buffer (only without multisampling); true when that
    // changed, and so what was drawn before is gone.
    bool DrawToWindow(bool on);
    bool DrawsToWindow() const { return toWindow_; }

    // Rows of a `width` x `height` frame that one band of a refined frame holds.
    int RefineRows(int width, int height) const;
    // Makes the target `width` x `height` pixels and binds it for drawing; with `rows`, the
    // band of a refined frame from row `from` (from the bottom), multisampled (when it can).
    void Begin(int width, int height, int from = 0, int rows = 0);
    // Resolves the multisampled target into the frame (or the window, drawing to it).
    void End();
    // The first row of the frame that the bound target holds (a band's, or 0).
    int BoundFrom() const { return refining_ ? refineFrom_ : 0; }
    // After the refined frame's last band: frees its target.
    void EndRefined() { ReleaseRefined(); }
    // Copies the frame to the window's framebuffer (nothing to do when drawing to it).
    void Present();
    // The frame as RGB rows, top row first.
    bool ReadPixels(std::vector<uint8_t>& rgb, int& width, int& height) const;

private:
    void Make(int width, int height);
    bool MakeRefined(int width, int height);
    void Release();
    void ReleaseRefined();

    int samples_ = 0;
    int refineSamples_ = 0;
    bool refining_ = false;
    int refineFrom_ = 0, refineRows_ = 0, refineWidth_ = 0;
    unsigned refineFbo_ = 0, refineColor_ = 0, refineDepth_ = 0;
    bool toWindow_ = false;
    int width_ = 0, height_ = 0;
    unsigned msFbo_ = 0, msColor_ = 0, msDepth_ = 0;
    unsigned frameFbo_ = 0, frameColor_ = 0, frameDepth_ = 0;
};
