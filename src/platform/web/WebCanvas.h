#pragma once

// The page's canvas as the game's window: SDL's browser video driver with a WebGL 2
// (OpenGL ES 3) context, the GL renderer and the shipped font. The page sizes the canvas;
// the drawable follows it at the screen's pixel density. What the browser shows is what
// the last frame callback drew, so a frame is "shown" by drawing it.

#include <cstdint>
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

class WebCanvas : public SdlInputSurface {
public:
    WebCanvas();
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // The canvas, WebGL 2, the fonts (from <assetsDir>/fonts) and the renderer; false with
    // a message for the player when any of it fails.
    bool Open(const std::string& assetsDir, std::string& error);
    void Close();
    bool IsOpen() const { return window_ != nullptr; }
    SdlTextMeasurer& Fonts() { return *fonts_; }
    SDL_Window* Window() const { return window_; }

    Vec2 Drawable() const override;
    float PixelsPerPoint() const override;

    // A window event (resized, shown, the context lost); true when it may change the
    // picture.
    bool Handle(const SDL_Event& e) override;
    bool Present(Scene& scene, FrameStats& stats);
    bool PictureLost() const { return presentAgain_; }
    // The drawable size the last drawn frame had.
    Vec2 LastDrawnSize() const { return lastDrawn_; }
    void LosePicture() { presentAgain_ = true; }

    bool ReadFrame(std::vector<uint8_t>& rgb, int& width, int& height);

    // On a software rasteriser frames are drawn without multisampling; the frame a scene
    // comes to rest on is drawn once more with it (smooth edges). Refine draws it.
    bool CanRefine() const;
    bool Refine(FrameStats& stats);

    // Full screen is the browser's: asked for, it comes on the next input the player gives
    // (a browser grants it only then); the page leaves it on Escape.
    bool IsFullscreen() const;
    void SetFullscreen();
    void SetWindowed();

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    bool videoStarted_ = false;
    bool ttfStarted_ = false;
    std::unique_ptr<SdlTextMeasurer> fonts_;
    std::unique_ptr<GlRenderer> renderer_;
    bool presentAgain_ = true;
    Vec2 lastDrawn_{};
};
