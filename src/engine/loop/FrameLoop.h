#pragma once

// The game's frame loop, the same on every platform (FrameBackend says what differs):
//
//   FrameLoop loop(backend);
//   loop.Start(scene, options, beforeFrame);
//   loop.Run();                 // blocking: a window's main loop
//   // or, from a browser's frame callback:  if (!loop.Step()) stop calling;
//
// It waits for events while nothing animates: it sleeps until input arrives or the scene's
// next tween or timer falls due, and an unchanged frame is not shown again. A tween that
// worked in a frame buys one more frame before sleeping (what it ended may change what the
// next frame's updates show). Idle time still counts for pending delays: it passes in one
// frame of its own before the input that ended it, so a tween the input starts does not
// jump ahead. While something animates it runs at the display's refresh, or at 60 frames a
// second of its own when showing a picture does not wait for it (no working vsync).
//
// Where every frame cannot afford smooth edges, the frame a scene comes to rest on is drawn
// once more with them when the loop has rested a moment with no input and no tween falls
// due soon.
//
// With a `beforeFrame` callback or a frame limit (`continuous`) the loop never idles:
// frames of exactly 1/60 s run back to back (`fixedStep`: deterministic runs, screenshots),
// or follow the clock. Exceptions from the scene or the callback leave Run and Step.

#include <cstdint>
#include <ctime>
#include <functional>
#include <limits>

#include "engine/loop/FrameBackend.h"

class Scene;

class FrameLoop {
public:
    struct Options {
        bool continuous = false;  // never idle
        bool fixedStep = false;   // frames of exactly 1/60 s, back to back (with continuous)
        int frames = 0;           // stop after this many frames; 0 = no limit
        double seconds = 0.0;     // stop after this much time; 0 = no limit
        // Writes to stderr when the first picture is shown ("first-frame <ns since the
        // epoch>"), and WriteStats the counts with the processor time (all threads) from
        // the first picture shown to the last.
        bool frameStats = false;
    };
    // Runs before each Scene::Frame(dt); false ends the run.
    using BeforeFrame = std::function<bool(float dt)>;

    static constexpr double kStep = 1.0 / 60.0;

    explicit FrameLoop(FrameBackend& backend);

    // Begins a run of `scene`: it lasts until the platform is closed, Quit() is called,
    // beforeFrame returns false, or the frame or time limit is reached.
    void Start(Scene& scene, const Options& options, BeforeFrame beforeFrame = {});
    // Turns until the run is over, sleeping while idle and pacing the frames.
    void Run();
    // One turn that never sleeps, for a caller that is called back once a frame: a turn
    // with nothing to do returns at once. False once the run is over.
    bool Step();
    // Ends the run after the current frame.
    void Quit() { quit_ = true; }
    bool Running() const { return scene_ != nullptr; }

    // Counted over every run.
    FrameStats& Stats() { return stats_; }
    const FrameStats& Stats() const { return stats_; }
    // Pacing frames itself: no working vsync.
    bool OwnFrameCap() const { return ownCap_; }
    // With Options::frameStats: one line of the counts to stderr.
    void WriteStats() const;

private:
    bool Turn(bool blocking);
    // Sleeps while the scene is at rest, refining it first where that pays.
    void Rest(double due);
    // The same without sleeping: false while the rest goes on.
    bool RestStep(double due, double now);
    void CatchUp(bool pending);
    void Shown(bool first);
    bool End();

    FrameBackend& backend_;
    Scene* scene_ = nullptr;
    Options options_;
    BeforeFrame beforeFrame_;
    double deadline_ = std::numeric_limits<double>::infinity();
    double last_ = 0.0;     // when the last frame began
    bool changed_ = true;   // the last frame showed something new: look again next frame
    bool resting_ = false;  // Step: idle turns since the last frame
    uint64_t frames_ = 0;   // of this run
    bool quit_ = false;

    FrameStats stats_;
    bool paced_ = false;  // ownCap_ set from the platform's vsync
    bool ownCap_ = true;
    int fastSwaps_ = 0;
    double lastSwap_ = 0.0;
    // Processor time at the first and the last picture shown, with Options::frameStats.
    std::clock_t firstShownCpu_ = 0, lastShownCpu_ = 0;
};
