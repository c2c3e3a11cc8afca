#pragma once

// The real window: SDL2 with an OpenGL 3.3 core context, its video drivers and display
// modes, the GL renderer and the shipped font, and the way a frame reaches the screen
// (a swap, or on a software rasteriser a copy of the part that changed).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "platform/sdl/SdlInputSurface.h"

class GlRenderer;
class Scene;
class SdlTextMeasurer;
struct FrameStats;
struct SDL_Window;
union SDL_Event;

struct SdlWindowOptions {
    bool fullscreen = false;           // borderless full screen on the main display
    std::string assetsDir = "assets";  // fonts are read from <assetsDir>/fonts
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

class SdlWindow : public SdlInputSurface {
public:
    enum class OpenFailure { Opened, NoDisplay, NoOpenGl, Other };

    SdlWindow();
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Opens the window, the GL context (3.3 core), the fonts and the renderer. False with a
    // message for the player when any of it fails; Failure() says which. SDL's offscreen
    // and dummy drivers count as no display unless SDL_VIDEODRIVER names them: a game
    // nobody can see is no start.
    bool Open(const SdlWindowOptions& options, std::string& error);
    void Close();
    bool IsOpen() const { return window_ != nullptr; }
    OpenFailure Failure() const { return failure_; }
    SdlTextMeasurer& Fonts() { return *fonts_; }

    // The GL drawable in pixels, and window points to drawable pixels.
    Vec2 Drawable() const override;
    float PixelsPerPoint() const override;

    // A window event (exposed, resized, the GL targets lost); true when it may change the
    // picture.
    bool Handle(const SDL_Event& e) override;

    // Draws the scene when it changed, or shows the last frame again when the window needs
    // it. True when it showed one.
    bool Present(Scene& scene, FrameStats& stats);
    // The window lost its picture: the next Present shows one whole.
    bool PictureLost() const { return presentAgain_; }
    void LosePicture() { presentAgain_ = true; }
    // The window's icon, the switch to full screen proper and the options' afterFirstFrame:
    // once the first frame is up.
    void FirstPictureShown();
    bool CanRefine() const;
    // Draws the last frame again with smooth edges and shows it whole, where frames are
    // drawn without them; never while input waits when `inputFirst` (input comes first, and
    // may change the frame anyway). True when it showed one.
    bool Refine(bool inputFirst, FrameStats& stats);
    // Whether a swap waits for the display's refresh, and its period.
    bool SwapWaitsForRefresh() const { return vsync_ && !copySubBuffer_; }
    double RefreshPeriod() const { return refreshPeriod_; }

    // The last drawn frame as RGB rows, top first; and as a PNG file.
    bool ReadFrame(std::vector<uint8_t>& rgb, int& width, int& height);
    bool SaveScreenshot(const std::string& path, std::string& error);

    // Display modes. SetWindowed sizes the window in window points and centres it.
    bool IsFullscreen() const;
    void SetFullscreen();
    void SetWindowed(int width, int height);
    // The main display's own resolution (not the window's).
    Vec2 NativeDisplaySize() const;

private:
    void SetWindowIcon();
    // Back to the offscreen frame and plain swaps for the rest of the run.
    void StopCopying(const char* why);
    void Show(int w, int h, bool drew);
    void PlaceWithFrame();

    SdlWindowOptions options_;
    bool videoStarted_ = false;
    bool ttfStarted_ = false;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    std::unique_ptr<SdlTextMeasurer> fonts_;
    std::unique_ptr<GlRenderer> renderer_;

    bool vsync_ = false;
    bool copySubBuffer_ = false;  // drawing into the window and presenting by copying
    // The size of the window's back buffer as of the last swap: the driver learns a new
    // window size only when the window is swapped, so until then it copies at the old one.
    int backWidth_ = 0, backHeight_ = 0;
    double refreshPeriod_ = 1.0 / 60.0;

    OpenFailure failure_ = OpenFailure::Opened;
    bool fullscreenAfterFirstFrame_ = false;  // opened borderless over the display
    bool iconAfterFirstFrame_ = false;
    bool presentAgain_ = false;  // the window lost its picture (exposed, resized)
    // A window opened in windowed mode, placed again with its frame once a window manager
    // has framed it (the frame's size is known only then): the size asked for.
    bool placeWithFrame_ = false;
    int askedWidth_ = 0, askedHeight_ = 0;
};
