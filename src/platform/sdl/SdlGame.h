#pragma once

// The game in a real window: the window (SdlWindow), SDL's events into the scene's input
// (SdlInput) and the engine's frame loop (FrameLoop) over them, with the real
// TextMeasurer and the Application's quit, open-address and clipboard handlers.
//
//   SdlGame game;
//   std::string error;
//   if (!game.Open(options, error)) { ShowErrorBox("Kingsway", error); return 1; }
//   ... build the scene (after Open, so labels lay out with the real font) ...
//   return game.Run(scene, beforeFrame);
//
// The loop waits for events while nothing animates and draws an unchanged frame only once
// (FrameLoop says how). With a `beforeFrame` callback or a frame limit it never idles:
// frames of exactly 1/60 s run back to back (deterministic runs, screenshots), or follow
// the real clock at the display's rate when `realTimeScript` is set. Exceptions from the
// scene or the callback leave Run; main reports them. A screenshot is taken from a refined
// frame (smooth edges, where every frame cannot have them).
//
// With KINGSWAY_FRAME_STATS set in the environment, Run writes to stderr when its first
// frame is on screen ("first-frame <ns since the epoch>") and, at its end, how many frames
// it stepped, drew (all of it or the changed part only), presented (the window benchmark reads
// both) and refined at rest.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/loop/FrameBackend.h"
#include "platform/sdl/SdlWindow.h"

class Scene;

struct SdlGameOptions : SdlWindowOptions {
    std::string screenshotPath;   // PNG of the last frame, written when Run ends
    int frames = 0;               // stop after this many frames; 0 = run until quit
    bool realTimeScript = false;  // see above
    double seconds = 0.0;         // stop after this much real time; 0 = no limit
};

class SdlGame {
public:
    SdlGame();
    ~SdlGame();
    SdlGame(const SdlGame&) = delete;
    SdlGame& operator=(const SdlGame&) = delete;

    // Opens the window, the GL context (3.3 core), the fonts and the renderer, and installs
    // the real TextMeasurer and the Application's quit and open-address handlers. False
    // with a message for the player when any of it fails (no OpenGL 3.3, no display, no
    // font); the game should then show it and exit non-zero. Failure() says which.
    // SDL's offscreen and dummy drivers count as no display unless SDL_VIDEODRIVER names
    // them: a game nobody can see is no start.
    bool Open(const SdlGameOptions& options, std::string& error);

    using OpenFailure = SdlWindow::OpenFailure;
    // Why the last Open failed.
    OpenFailure Failure() const;

    // Runs frames until the window is closed, Application::Quit() or Quit() is called,
    // beforeFrame returns false, or the frame or time limit is reached. beforeFrame(dt) runs
    // before each Scene::Frame(dt). Returns the exit code: 0, or 1 when the screenshot
    // asked for cannot be written.
    int Run(Scene& scene, std::function<bool(float dt)> beforeFrame = {});
    // Stops Run after the current frame.
    void Quit();

    // Writes the last drawn frame as PNG.
    bool SaveScreenshot(const std::string& path, std::string& error);
    // The last drawn frame as RGB rows, top first (tests).
    bool ReadFrame(std::vector<uint8_t>& rgb, int& width, int& height);

    // Display modes. SetWindowed sizes the window in window points and centres it.
    bool IsFullscreen() const;
    void SetFullscreen();
    void SetWindowed(int width, int height);
    // The main display's own resolution (not the window's).
    Vec2 NativeDisplaySize() const;
    // The GL drawable in pixels (what Scene::ScreenSize holds while Run runs).
    Vec2 DrawableSize() const;
    // Window points to drawable pixels (they differ on high-DPI screens).
    float PixelsPerPoint() const;

    using Stats = FrameStats;
    Stats GetStats() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
