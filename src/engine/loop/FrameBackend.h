#pragma once

// What the frame loop needs of a platform: a clock, its events turned into the scene's
// input, a way to sleep until one comes, and a picture to show. The window, a browser
// canvas and the headless run each give one; the loop itself (FrameLoop) is the same.

#include <cstdint>
#include <cstddef>
#include <limits>

#include "engine/core/Vec2.h"

class Input;
class Scene;

// What a run did, frame by frame; the loop counts its frames and waits, the platform what
// it drew and showed.
struct FrameStats {
    uint64_t frames = 0;     // Scene::Frame calls for frames of the loop
    uint64_t catchUps = 0;   // frames that only let idle time pass
    uint64_t drawn = 0;      // frames drawn (the rest were unchanged)
    uint64_t presented = 0;  // swaps: frames drawn, or the last one shown again
    uint64_t partial = 0;    // drawn frames that redrew only the part that changed
    uint64_t waits = 0;      // times the loop slept waiting for events
    uint64_t refined = 0;    // frames drawn again with smooth edges as the scene came to rest
    double refineCpuSeconds = 0;  // processor time of the last one, shown (every thread)
    double refineSeconds = 0;     // and its real time
    size_t quads = 0, meshes = 0, drawCalls = 0;  // of the last drawn frame
    uint64_t shadowRedraws = 0;                   // of the 3D board's shadow map
    bool ownFrameCap = false;                     // pacing frames itself (no working vsync)
};

class FrameBackend {
public:
    virtual ~FrameBackend() = default;

    // Seconds on a steady clock.
    virtual double Now() = 0;
    // A run begins: nothing asked to close yet, and the first frame is shown whole.
    virtual void Begin() {}
    // Every event waiting, into `input` (or the platform's own state); true when one may
    // change the picture.
    virtual bool Poll(Input& input) = 0;
    // Sleeps until an event waits or `seconds` have passed (infinity: no limit); true when
    // an event waits. Events stay queued for Poll.
    virtual bool Wait(double seconds) = 0;
    // The player closed the game (the window's close button).
    virtual bool CloseAsked() const = 0;

    // The size the scene is laid out and drawn at, in pixels.
    virtual Vec2 DrawableSize() const = 0;
    // After a frame: the platform follows what the scene asked of it (text input on or off).
    virtual void FollowInput(const Input&) {}
    // Draws the scene when it changed, or shows the last picture again when it was lost;
    // true when something was shown.
    virtual bool Present(Scene& scene, FrameStats& stats) = 0;
    // The picture must be shown again (the window was exposed, resized or restored).
    virtual bool PictureLost() const { return false; }
    // Runs once, right after the first picture is shown.
    virtual void FirstPictureShown() {}

    // Smooth edges for a scene at rest, where every frame cannot afford them: whether there
    // is a frame to refine, and drawing it (never while an event waits, when `inputFirst`).
    virtual bool CanRefine() const { return false; }
    virtual bool Refine(bool /*inputFirst*/, FrameStats&) { return false; }

    // Whether showing a picture waits for the display's refresh (vsync), and its period.
    virtual bool SwapWaitsForRefresh() const { return false; }
    virtual double RefreshPeriod() const { return 1.0 / 60.0; }
};
