#pragma once

// The real window: SDL2 with an OpenGL 3.3 core context, the GL renderer, the shipped font
// and SDL's mouse, touch and keyboard fed into the scene's Input.
//
//   SdlGame game;
//   std::string error;
//   if (!game.Open(options, error)) { ShowErrorBox("Kingsway", error); return 1; }
//   ... build the scene (after Open, so labels lay out with the real font) ...
//   return game.Run(scene, beforeFrame);
//
// The frame loop waits for events while nothing animates: it sleeps in SDL until input
// arrives or the scene's next tween or timer falls due, and an unchanged frame is not
// drawn again. While something animates it runs at the display's refresh (vsync), or at
// 60 frames a second of its own when the driver has no working vsync (Xvfb, llvmpipe).
// Idle time still counts for pending delays: it passes in one frame of its own before the
// input that ended it, so a tween the input starts does not jump ahead.
//
// Where every frame cannot afford smooth edges (a software rasteriser), the frame a scene
// comes to rest on is drawn once more with them when the loop has slept a moment with no
// input (and no tween falls due soon); a screenshot is taken from such a frame too.
//
// With a `beforeFrame` callback or a frame limit the loop never idles: frames of exactly
// 1/60 s run back to back (deterministic runs, screenshots), or follow the real clock at
// the display's rate when `realTimeScript` is set. Exceptions from the scene or the
// callback leave Run; main reports them.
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

class Scene;

struct SdlGameOptions {
    bool fullscreen = false;           // borderless full screen on the main display
    std::string assetsDir = "assets";  // fonts are read from <assetsDir>/fonts
    std::string screenshotPath;        // PNG of the last frame, written when Run ends
    int frames = 0;                    // stop after this many frames; 0 = run until quit
    bool realTimeScript = false;       // see above
    double seconds = 0.0;              // stop after this much real time; 0 = no limit
    int width = 1280;                  // the window's size in windowed mode (window points)
    int height = 720;
    // When set, a windowed start takes its size from the main display's resolution instead.
    std::function<Vec2(Vec2 native)> sizeForDisplay;
    int msaaSamples = 4;  // anti-aliasing of the offscreen frame (0: none; software
                          // rasterisers only on the frame a scene comes to rest on)
    bool vsync = true;    // false: always pace frames ourselves
    std::string title = "Kingsway";
    // Runs once, right after the first frame is on screen: work that must not delay it.
    std::function<void()> afterFirstFrame;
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

    enum class OpenFailure { Opened, NoDisplay, NoOpenGl, Other };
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

    struct Stats {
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
    Stats GetStats() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
