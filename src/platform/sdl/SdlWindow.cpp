#include "platform/sdl/SdlWindow.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <dlfcn.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <ctime>

#include "platform/sdl/SdlWindowSize.h"
#include "engine/core/Log.h"
#include "engine/loop/FrameBackend.h"
#include "engine/ui/Rect.h"
#include "platform/sdl/render/GlRenderer.h"
#include "platform/sdl/SdlTextMeasurer.h"
#include "platform/sdl/SdlVideo.h"
#include "platform/sdl/WindowPlacement.h"
#include "platform/sdl/X11Present.h"

namespace {

double Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// Every thread's, the GL driver's included.
double ProcessorSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Sanitizer builds keep the GL driver loaded to the end: otherwise it is unloaded when the
// window closes, and what it still holds is reported at exit as leaked from nameless code
// that no library suppression can match.
void PinGlDriverForLeakReports() {
#if defined(__SANITIZE_ADDRESS__)
    static const bool pinned = [] {
        for (const char* lib : {"libGL.so.1", "libGLX_mesa.so.0", "libLLVM-15.so.1",
                                "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
            dlopen(lib, RTLD_LAZY | RTLD_NODELETE);
        return true;
    }();
    (void)pinned;
#endif
}

// A window the main display's usable area can hold with its frame, centred in it; says so
// in the log when it had to shrink the window (`say`).
WindowRect PlaceOnMainDisplay(int width, int height, const WindowFrame& frame = {},
                              bool say = true) {
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{0, 0, 0, 0};
    const WindowRect area{usable.x, usable.y, usable.w, usable.h};
    const WindowRect r = PlaceWindow(width, height, area, frame);
    if (say && (r.width < width || r.height < height))
        Log::Warning("The window of {0}x{1} does not fit the screen; opening it at {2}x{3}", width,
                     height, r.width, r.height);
    return r;
}

}  // namespace

SdlWindow::SdlWindow() = default;

SdlWindow::~SdlWindow() {
    Close();
}

void SdlWindow::Close() {
    renderer_.reset();  // GL objects go while the context lives
    fonts_.reset();
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (ttfStarted_) TTF_Quit();
    ttfStarted_ = false;
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }
    videoStarted_ = false;
}

bool SdlWindow::Open(const SdlWindowOptions& options, std::string& error) {
    PinGlDriverForLeakReports();
    if (window_) {
        error = "The window is already open";
        failure_ = OpenFailure::Other;
        return false;
    }
    failure_ = OpenFailure::Other;
    options_ = options;
    if (StartVideo(options.title, error) != VideoStart::Started) {
        failure_ = OpenFailure::NoDisplay;
        return false;
    }
    videoStarted_ = true;
    if (TTF_Init() != 0) {
        error = std::string("Cannot start the font renderer: ") + TTF_GetError();
        Close();
        return false;
    }
    ttfStarted_ = true;

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // No alpha of its own; depth for frames drawn straight into the window (a software
    // rasteriser: see below).
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    int width = options.width, height = options.height;
    SDL_DisplayMode desktop;
    if (!options.fullscreen && options.sizeForDisplay && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
        const Vec2 size = options.sizeForDisplay(
            {static_cast<float>(desktop.w), static_cast<float>(desktop.h)});
        if (size.x >= 1.0f && size.y >= 1.0f)
            width = static_cast<int>(size.x), height = static_cast<int>(size.y);
    }
    // Never larger than the screen's usable area, and placed inside it. A full-screen start
    // opens a borderless window over the whole display, so the first frame is drawn at its
    // final size; the switch to full screen proper waits on the window system (a tenth of a
    // second without a window manager), so it comes right after that frame.
    WindowRect place;
    SDL_Rect bounds{0, 0, 0, 0};
    if (options.fullscreen && SDL_GetDisplayBounds(0, &bounds) == 0 && bounds.w > 0 &&
        bounds.h > 0) {
        place = {bounds.x, bounds.y, bounds.w, bounds.h};
        flags |= SDL_WINDOW_BORDERLESS;
        fullscreenAfterFirstFrame_ = true;
    } else {
        if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        place = PlaceOnMainDisplay(std::max(width, 1), std::max(height, 1));
    }
    window_ =
        SDL_CreateWindow(options.title.c_str(), place.x, place.y, place.width, place.height, flags);
    if (!window_) {
        // The display is there; what it lacks is a GL visual ("GLX is not supported" on an
        // 8-bit screen, no GL library at all).
        error = SDL_GetError();
        failure_ = OpenFailure::NoOpenGl;
        Close();
        return false;
    }
    if ((flags & (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS)) == 0) {
        placeWithFrame_ = true;
        askedWidth_ = std::max(width, 1);
        askedHeight_ = std::max(height, 1);
        PlaceWithFrame();
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_ || epoxy_gl_version() < 33) {
        error = context_ ? "OpenGL " + std::to_string(epoxy_gl_version() / 10) + "." +
                                std::to_string(epoxy_gl_version() % 10) + " only"
                          : std::string(SDL_GetError());
        failure_ = OpenFailure::NoOpenGl;
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));

    fonts_ = std::make_unique<SdlTextMeasurer>();
    if (!fonts_->Open(options.assetsDir + "/fonts", error)) {
        Close();
        return false;
    }
    renderer_ = std::make_unique<GlRenderer>(*fonts_);
    renderer_->SetModelFolder(options.assetsDir + "/models");
    if (!renderer_->Init(options.msaaSamples, error)) {
        Close();
        return false;
    }

    // A software rasteriser fills every pixel on the processor, and its swap is a copy with
    // no vsync anyway: there the frame is drawn straight into the back buffer and shown by
    // copying (the changed part only), which keeps the back buffer as it is, so the next
    // frame need redraw only what changes. Elsewhere frames go through the offscreen target.
    int windowDepth = 0;
    SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &windowDepth);
    copySubBuffer_ = renderer_->SoftwareRasteriser() && !renderer_->Multisampled() &&
                     windowDepth >= 16 && X11Present::CanCopy(window_);
    if (copySubBuffer_) {
        renderer_->DrawToWindow(true);
        X11Present::WatchRefusals();
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window_, &w, &h);
        backWidth_ = w;
        backHeight_ = h;
    }

    vsync_ = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0)
        refreshPeriod_ = 1.0 / mode.refresh_rate;
    if (!vsync_ || copySubBuffer_) Log::Info("No vsync, capping at 60 fps");

    SDL_SetWindowMinimumSize(window_, 320, 320);
    iconAfterFirstFrame_ = true;
    SDL_StopTextInput();
    failure_ = OpenFailure::Opened;
    return true;
}

Vec2 SdlWindow::Drawable() const { return SdlDrawableSize(window_); }

float SdlWindow::PixelsPerPoint() const { return SdlPixelsPerPoint(window_); }

// The title bar and borders a window manager puts around the window must fit the screen
// too, or the bottom of the game is off it. Their size is known once the manager has
// framed the window, which it does after the window shows: tried then, and on the
// window's events until it is known (never, without a manager).
void SdlWindow::PlaceWithFrame() {
    if (!placeWithFrame_ || window_ == nullptr) return;
    WindowFrame frame;
    if (SDL_GetWindowBordersSize(window_, &frame.top, &frame.left, &frame.bottom, &frame.right) !=
            0 ||
        (frame.top | frame.left | frame.bottom | frame.right) == 0)
        return;
    placeWithFrame_ = false;
    const WindowRect framed = PlaceOnMainDisplay(askedWidth_, askedHeight_, frame, false);
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (framed.width != w || framed.height != h)
        SDL_SetWindowSize(window_, framed.width, framed.height);
    SDL_SetWindowPosition(window_, framed.x, framed.y);
}

bool SdlWindow::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_WINDOWEVENT:
            PlaceWithFrame();
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                e.window.event == SDL_WINDOWEVENT_RESTORED ||
                e.window.event == SDL_WINDOWEVENT_SHOWN) {
                presentAgain_ = true;
                return true;
            }
            return false;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            renderer_->Invalidate();
            return true;
        default:
            return false;
    }
}

void SdlWindow::SetWindowIcon() {
    TTF_Font* font = fonts_->DrawFont(false, 64);
    SDL_Surface* icon = TTF_RenderGlyph32_Blended(font, 0x2654, SDL_Color{250, 238, 210, 255});
    if (!icon) return;
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

void SdlWindow::StopCopying(const char* why) {
    Log::Info("{0}: presenting by swapping from now on", std::string(why));
    copySubBuffer_ = false;
    renderer_->DrawToWindow(false);
    presentAgain_ = true;
}

bool SdlWindow::CanRefine() const {
    return renderer_ && renderer_->CanRefine();
}

bool SdlWindow::Refine(bool inputFirst, FrameStats& stats) {
    if (!CanRefine()) return false;
    SDL_PumpEvents();
    if (inputFirst && SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return false;
    const Vec2 size = Drawable();
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    if (w <= 0 || h <= 0) return false;
    if (copySubBuffer_ && (X11Present::Refused() || w != backWidth_ || h != backHeight_))
        return false;
    const double cpu = ProcessorSeconds();
    const double wall = Now();
    renderer_->Refine();
    if (copySubBuffer_) {
        X11Present::Copy(0, 0, w, h);
    } else {
        renderer_->Present();
        SDL_GL_SwapWindow(window_);
    }
    ++stats.refined;
    ++stats.presented;
    stats.refineCpuSeconds = ProcessorSeconds() - cpu;
    stats.refineSeconds = Now() - wall;
    return true;
}

bool SdlWindow::Present(Scene& scene, FrameStats& stats) {
    const Vec2 size = Drawable();
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    if (w <= 0 || h <= 0) return false;  // minimised
    if (copySubBuffer_ && X11Present::Refused()) StopCopying("The window refused a partial copy");
    if (copySubBuffer_ && (w != backWidth_ || h != backHeight_)) {
        // Copying from a back buffer of another size puts the frame shifted by the
        // difference, or is refused outright. A swap makes the driver take the window's
        // new size for the next frame, which is then drawn whole.
        SDL_GL_SwapWindow(window_);
        backWidth_ = w;
        backHeight_ = h;
        renderer_->Invalidate();
        presentAgain_ = true;
    }
    bool swap = false, drew = false;
    if (renderer_->Prepare(scene, w, h)) {
        drew = true;
        renderer_->Draw();
        ++stats.drawn;
        if (renderer_->LastDamage()) ++stats.partial;
        const auto s = renderer_->LastStats();
        stats.quads = s.quads;
        stats.meshes = s.meshes;
        stats.drawCalls = s.drawCalls;
        stats.shadowRedraws = s.shadowRedraws;
        swap = true;
    } else if (presentAgain_) {
        swap = true;
    }
    if (swap) {
        Show(w, h, drew);
        ++stats.presented;
    }
    presentAgain_ = false;
    return swap;
}

void SdlWindow::Show(int w, int h, bool drew) {
    if (!copySubBuffer_) {
        renderer_->Present();
        SDL_GL_SwapWindow(window_);
        return;
    }
    // Only the part redrawn, unless the window lost its picture; never outside the frame.
    Rect shown{0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)};
    if (drew && !presentAgain_ && renderer_->LastDamage()) shown = *renderer_->LastDamage();
    const int x0 = std::clamp(static_cast<int>(shown.x), 0, w);
    const int y0 = std::clamp(static_cast<int>(shown.y), 0, h);
    const int x1 = std::clamp(static_cast<int>(std::ceil(shown.Right())), x0, w);
    const int y1 = std::clamp(static_cast<int>(std::ceil(shown.Bottom())), y0, h);
    if (x1 > x0 && y1 > y0) X11Present::Copy(x0, y0, x1 - x0, y1 - y0);
}

void SdlWindow::FirstPictureShown() {
    if (iconAfterFirstFrame_) {
        // The icon's glyph is drawn once the first frame is up; the window shows without it
        // for that moment.
        iconAfterFirstFrame_ = false;
        SetWindowIcon();
    }
    if (fullscreenAfterFirstFrame_) {
        fullscreenAfterFirstFrame_ = false;
        if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
            Log::Error("Cannot switch to full screen: {0}", std::string(SDL_GetError()));
    }
    if (options_.afterFirstFrame) {
        auto once = std::move(options_.afterFirstFrame);
        options_.afterFirstFrame = nullptr;
        once();
    }
}

bool SdlWindow::ReadFrame(std::vector<uint8_t>& rgb, int& width, int& height) {
    return renderer_ && renderer_->ReadPixels(rgb, width, height);
}

bool SdlWindow::SaveScreenshot(const std::string& path, std::string& error) {
    std::vector<uint8_t> rgb;
    int w = 0, h = 0;
    if (!ReadFrame(rgb, w, h)) {
        error = "No frame has been drawn yet, no screenshot written to " + path;
        return false;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(rgb.data(), w, h, 24, w * 3, SDL_PIXELFORMAT_RGB24);
    if (!surface) {
        error = std::string("Cannot make the screenshot: ") + SDL_GetError();
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!ok) error = "Cannot write the screenshot " + path + ": " + IMG_GetError();
    return ok;
}

bool SdlWindow::IsFullscreen() const {
    return window_ && (fullscreenAfterFirstFrame_ ||
                       (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0);
}

void SdlWindow::SetFullscreen() {
    if (!window_) return;
    fullscreenAfterFirstFrame_ = false;
    if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Log::Error("Cannot switch to full screen: {0}", std::string(SDL_GetError()));
    presentAgain_ = true;
}

void SdlWindow::SetWindowed(int width, int height) {
    if (!window_) return;
    fullscreenAfterFirstFrame_ = false;
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowBordered(window_, SDL_TRUE);  // a full-screen start opened borderless
    SDL_SetWindowSize(window_, std::max(width, 1), std::max(height, 1));
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    presentAgain_ = true;
}

Vec2 SdlWindow::NativeDisplaySize() const {
    SDL_DisplayMode mode;
    const int display = window_ ? std::max(0, SDL_GetWindowDisplayIndex(window_)) : 0;
    if (SDL_GetDesktopDisplayMode(display, &mode) != 0) return {};
    return {static_cast<float>(mode.w), static_cast<float>(mode.h)};
}
