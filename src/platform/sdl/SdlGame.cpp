#include "platform/sdl/SdlGame.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_syswm.h>
#include <SDL_ttf.h>
#include <dlfcn.h>
#include <epoxy/gl.h>
#include <epoxy/glx.h>
#include <X11/Xproto.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Clipboard.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TextMeasurer.h"
#include "platform/sdl/render/GlRenderer.h"
#include "platform/sdl/render/GlyphAtlas.h"
#include "platform/sdl/SdlControllers.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/sdl/SdlTextMeasurer.h"
#include "platform/sdl/WindowPlacement.h"

namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr double kOwnCapPeriod = 1.0 / 60.0;
// Longest frame a real-time loop lets pass at once (a stalled window must not make
// every animation jump to its end).
constexpr double kMaxRealStep = 0.1;
// Frames drawn much faster than the refresh mean the swap does not wait for vsync.
constexpr int kFastSwapsBeforeOwnCap = 20;
// A scene is refined once it has been at rest this long with no input (a refined frame
// costs a software rasteriser several frames' time, and a pointer moving over the board
// comes to rest between every two of its events), and only when no tween falls due
// sooner than the lead after that: the refined frame must not make it late.
constexpr int kRefineAfterMs = 300;
constexpr double kRefineLead = 0.25;

double Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// Whether frames can be shown by copying the back buffer to the window: X11 with GLX, the
// extension, and a window of the screen's own true-colour depth (the copy is a plain image
// put, which the server refuses for any other visual).
bool CanCopySubBuffer(SDL_Window* window) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::string(driver) != "x11") return false;
    Display* display = glXGetCurrentDisplay();
    if (!display || !glXGetCurrentDrawable() ||
        !epoxy_has_glx_extension(display, DefaultScreen(display), "GLX_MESA_copy_sub_buffer"))
        return false;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, info.info.x11.window, &attributes)) return false;
    return (attributes.depth == 24 || attributes.depth == 32) &&
           attributes.depth == DefaultDepth(display, DefaultScreen(display));
}

// A copy the X server refused. Xlib's own handler would end the process; this one notes
// a refused image put (the copy) and leaves every other error to the handler before it.
bool copyRefused = false;
int (*previousXErrorHandler)(Display*, XErrorEvent*) = nullptr;

int OnXError(Display* display, XErrorEvent* error) {
    int shmOpcode = 0, event = 0, firstError = 0;
    if (XQueryExtension(display, "MIT-SHM", &shmOpcode, &event, &firstError) &&
        error->request_code == shmOpcode) {
        copyRefused = true;
        return 0;
    }
    if (error->request_code == X_PutImage) {
        copyRefused = true;
        return 0;
    }
    return previousXErrorHandler ? previousXErrorHandler(display, error) : 0;
}

// Every thread's, the GL driver's included.
double ProcessorSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void SleepUntil(double deadline) {
    const double left = deadline - Now();
    if (left > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
}

// A window the main display's usable area can hold with its frame, centred in it; says so
// in the log when it had to shrink the window (`say`).
WindowRect PlaceOnMainDisplay(int width, int height, const WindowFrame& frame = {},
                              bool say = true);

}  // namespace

struct SdlGame::Impl {
    SdlGameOptions options;
    bool videoStarted = false;
    bool ttfStarted = false;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<SdlTextMeasurer> fonts;
    std::unique_ptr<GlRenderer> renderer;
    bool measurerInstalled = false;
    bool urlHandlerInstalled = false;
    bool clipboardInstalled = false;

    bool vsync = false;
    bool ownCap = true;
    bool copySubBuffer = false;  // drawing into the window and presenting by copying
    // The size of the window's back buffer as of the last swap: the driver learns a new
    // window size only when the window is swapped, so until then it copies at the old one.
    int backWidth = 0, backHeight = 0;
    double refreshPeriod = kOwnCapPeriod;
    int fastSwaps = 0;
    double lastSwap = 0.0;

    OpenFailure failure = OpenFailure::Opened;
    bool fullscreenAfterFirstFrame = false;  // opened borderless over the display
    bool iconAfterFirstFrame = false;
    // A window opened in windowed mode, placed again with its frame once a window manager
    // has framed it (the frame's size is known only then): the size asked for.
    bool placeWithFrame = false;
    int askedWidth = 0, askedHeight = 0;
    bool frameStats = std::getenv("KINGSWAY_FRAME_STATS") != nullptr;
    bool quit = false;
    bool presentAgain = false;           // the window lost its picture (exposed, resized)
    std::optional<SDL_FingerID> finger;  // the touch that drives the pointer
    int fingersDown = 0;                 // every finger on the screen now
    bool gesture = false;                // more than one finger came down: no tap until all are up
    SdlControllers controllers;
    Stats stats;

    ~Impl() { Close(); }

    void Close() {
        if (measurerInstalled && TextMeasurer::Instance == fonts.get())
            TextMeasurer::Instance = nullptr;
        measurerInstalled = false;
        if (urlHandlerInstalled) Application::openUrlHandler = nullptr;
        urlHandlerInstalled = false;
        if (clipboardInstalled) {
            Clipboard::setHandler = nullptr;
            Clipboard::getHandler = nullptr;
        }
        clipboardInstalled = false;
        renderer.reset();  // GL objects go while the context lives
        fonts.reset();
        if (context) SDL_GL_DeleteContext(context);
        context = nullptr;
        if (window) SDL_DestroyWindow(window);
        window = nullptr;
        controllers.Close();
        if (ttfStarted) TTF_Quit();
        ttfStarted = false;
        if (videoStarted) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
        }
        videoStarted = false;
    }

    Vec2 Drawable() const {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        return {static_cast<float>(w), static_cast<float>(h)};
    }

    float PixelsPerPoint() const {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        const Vec2 d = Drawable();
        return ww > 0 ? d.x / static_cast<float>(ww) : 1.0f;
    }

    void SetWindowIcon() {
        TTF_Font* font = fonts->DrawFont(false, 64);
        SDL_Surface* icon = TTF_RenderGlyph32_Blended(font, 0x2654, SDL_Color{250, 238, 210, 255});
        if (!icon) return;
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }

    // The title bar and borders a window manager puts around the window must fit the
    // screen too, or the bottom of the game is off it. Their size is known once the manager
    // has framed the window, which it does after the window shows: tried then, and on the
    // window's events until it is known (never, without a manager).
    void PlaceWithFrame() {
        if (!placeWithFrame || window == nullptr) return;
        WindowFrame frame;
        if (SDL_GetWindowBordersSize(window, &frame.top, &frame.left, &frame.bottom,
                                     &frame.right) != 0 ||
            (frame.top | frame.left | frame.bottom | frame.right) == 0)
            return;
        placeWithFrame = false;
        const WindowRect framed = PlaceOnMainDisplay(askedWidth, askedHeight, frame, false);
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        if (framed.width != w || framed.height != h)
            SDL_SetWindowSize(window, framed.width, framed.height);
        SDL_SetWindowPosition(window, framed.x, framed.y);
    }

    // Turns one SDL event into input or window state; true when it may change the picture.
    bool Handle(const SDL_Event& e, Input& input) {
        switch (e.type) {
            case SDL_QUIT:
                quit = true;
                return false;
            case SDL_WINDOWEVENT:
                PlaceWithFrame();
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_RESTORED ||
                    e.window.event == SDL_WINDOWEVENT_SHOWN) {
                    presentAgain = true;
                    return true;
                }
                return false;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                renderer->Invalidate();
                return true;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
                input.MovePointer(Point(e.motion.x, e.motion.y));
                return true;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                    return false;
                if (e.type == SDL_MOUSEBUTTONDOWN)
                    input.PressPointer(Point(e.button.x, e.button.y));
                else
                    input.ReleasePointer(Point(e.button.x, e.button.y));
                return true;
            case SDL_MOUSEWHEEL:
                input.Scroll(e.wheel.preciseY);
                return true;
            case SDL_MULTIGESTURE:
                // A pinch zooms as the wheel does: spreading the fingers by a tenth of the
                // screen is about two notches.
                if (e.mgesture.numFingers == 2 && e.mgesture.dDist != 0.0f) {
                    input.Scroll(e.mgesture.dDist * 20.0f);
                    return true;
                }
                return false;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const Vec2 d = Drawable();
                const Vec2 p{e.tfinger.x * d.x, e.tfinger.y * d.y};
                if (e.type == SDL_FINGERDOWN) {
                    ++fingersDown;
                    if (finger) {
                        // A second finger: a gesture, not a tap. The first press ends unclicked.
                        if (!gesture) input.CancelPointer();
                        gesture = true;
                        return true;
                    }
                    if (fingersDown > 1) return false;  // the rest of a gesture
                    finger = e.tfinger.fingerId;
                    gesture = false;
                    input.PressPointer(p, true);
                } else {
                    if (e.type == SDL_FINGERUP) fingersDown = std::max(fingersDown - 1, 0);
                    if (finger && *finger == e.tfinger.fingerId) {
                        if (e.type == SDL_FINGERMOTION) {
                            input.MovePointer(p);
                        } else {
                            if (!gesture) input.ReleasePointer(p, true);
                            finger.reset();
                        }
                    }
                }
                return true;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (e.key.repeat) return false;
                const auto key = KeyFromSdlKeycode(e.key.keysym.sym);
                if (!key) return false;
                if (e.type == SDL_KEYDOWN) {
                    // The chord as the event carries it: Ctrl may be up again before the
                    // frame that reads Z runs.
                    const Uint16 mod = e.key.keysym.mod;
                    input.PressKey(*key, {(mod & KMOD_CTRL) != 0, (mod & KMOD_SHIFT) != 0,
                                          (mod & KMOD_ALT) != 0});
                } else
                    input.ReleaseKey(*key);
                return true;
            }
            case SDL_TEXTINPUT:
                input.TypeText(e.text.text);
                return true;
            default:
                return controllers.Handle(e, input);
        }
    }

    // Back to the offscreen frame and plain swaps for the rest of the run.
    void StopCopying(const char* why) {
        Log::Info("{0}: presenting by swapping from now on", std::string(why));
        copySubBuffer = false;
        renderer->DrawToWindow(false);
        presentAgain = true;
    }

    Vec2 Point(int x, int y) const {
        const float s = PixelsPerPoint();
        return {static_cast<float>(x) * s, static_cast<float>(y) * s};
    }

    bool PollAll(Input& input) {
        bool any = false;
        SDL_Event e;
        while (SDL_PollEvent(&e)) any = Handle(e, input) || any;
        return any;
    }

    // Draws the last frame again with smooth edges and shows it whole, where frames are
    // drawn without them; never while input waits, which comes first (and may change the
    // frame anyway), unless the run is over. True when it showed one.
    bool Refine(bool inputFirst = true) {
        if (!renderer->CanRefine()) return false;
        SDL_PumpEvents();
        if (inputFirst && SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return false;
        const Vec2 size = Drawable();
        const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
        if (w <= 0 || h <= 0) return false;
        if (copySubBuffer && (copyRefused || w != backWidth || h != backHeight)) return false;
        const double cpu = ProcessorSeconds();
        const double wall = Now();
        renderer->Refine();
        if (copySubBuffer) {
            glXCopySubBufferMESA(glXGetCurrentDisplay(), glXGetCurrentDrawable(), 0, 0, w, h);
        } else {
            renderer->Present();
            SDL_GL_SwapWindow(window);
        }
        ++stats.refined;
        ++stats.presented;
        stats.refineCpuSeconds = ProcessorSeconds() - cpu;
        stats.refineSeconds = Now() - wall;
        return true;
    }

    // Draws the scene when it changed, or shows the last frame again when the window
    // needs it. True when it swapped.
    bool Render(Scene& scene) {
        const Vec2 size = Drawable();
        const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
        if (w <= 0 || h <= 0) return false;  // minimised
        if (copySubBuffer && copyRefused) StopCopying("The window refused a partial copy");
        if (copySubBuffer && (w != backWidth || h != backHeight)) {
            // Copying from a back buffer of another size puts the frame shifted by the
            // difference, or is refused outright. A swap makes the driver take the window's
            // new size for the next frame, which is then drawn whole.
            SDL_GL_SwapWindow(window);
            backWidth = w;
            backHeight = h;
            renderer->Invalidate();
            presentAgain = true;
        }
        bool swap = false, drew = false;
        if (renderer->Prepare(scene, w, h)) {
            drew = true;
            renderer->Draw();
            ++stats.drawn;
            if (renderer->LastDamage()) ++stats.partial;
            const auto s = renderer->LastStats();
            stats.quads = s.quads;
            stats.meshes = s.meshes;
            stats.drawCalls = s.drawCalls;
            stats.shadowRedraws = s.shadowRedraws;
            swap = true;
        } else if (presentAgain) {
            swap = true;
        }
        if (!swap) {
            presentAgain = false;
            return false;
        }
        if (copySubBuffer) {
            // Only the part redrawn, unless the window lost its picture; never outside the
            // frame.
            Rect shown{0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)};
            if (drew && !presentAgain && renderer->LastDamage()) shown = *renderer->LastDamage();
            const int x0 = std::clamp(static_cast<int>(shown.x), 0, w);
            const int y0 = std::clamp(static_cast<int>(shown.y), 0, h);
            const int x1 = std::clamp(static_cast<int>(std::ceil(shown.Right())), x0, w);
            const int y1 = std::clamp(static_cast<int>(std::ceil(shown.Bottom())), y0, h);
            if (x1 > x0 && y1 > y0)
                glXCopySubBufferMESA(glXGetCurrentDisplay(), glXGetCurrentDrawable(), x0, y0,
                                     x1 - x0, y1 - y0);
        } else {
            renderer->Present();
            SDL_GL_SwapWindow(window);
        }
        if (++stats.presented == 1 && frameStats) {
            timespec t{};
            clock_gettime(CLOCK_REALTIME, &t);
            std::fprintf(stderr, "first-frame %lld\n",
                         static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec);
        }
        const double now = Now();
        if (!ownCap) {
            // A driver may accept vsync and still not wait for it.
            fastSwaps = now - lastSwap < refreshPeriod * 0.5 ? fastSwaps + 1 : 0;
            if (fastSwaps >= kFastSwapsBeforeOwnCap) {
                ownCap = true;
                Log::Info("Vsync does not hold the frame rate, capping at 60 fps");
            }
        }
        lastSwap = now;
        presentAgain = false;
        if (iconAfterFirstFrame) {
            // The icon's glyph is drawn once the first frame is up; the window shows without it
            // for that moment.
            iconAfterFirstFrame = false;
            SetWindowIcon();
        }
        if (fullscreenAfterFirstFrame) {
            fullscreenAfterFirstFrame = false;
            if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
                Log::Error("Cannot switch to full screen: {0}", std::string(SDL_GetError()));
        }
        if (options.afterFirstFrame) {
            auto once = std::move(options.afterFirstFrame);
            options.afterFirstFrame = nullptr;
            once();
        }
        return true;
    }
};

SdlGame::SdlGame() : impl_(std::make_unique<Impl>()) {}

SdlGame::~SdlGame() = default;

namespace {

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

// A window the main display's usable area can hold with its frame, centred in it.
WindowRect PlaceOnMainDisplay(int width, int height, const WindowFrame& frame, bool say) {
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{0, 0, 0, 0};
    const WindowRect area{usable.x, usable.y, usable.w, usable.h};
    const WindowRect r = PlaceWindow(width, height, area, frame);
    if (say && (r.width < width || r.height < height))
        Log::Warning("The window of {0}x{1} does not fit the screen; opening it at {2}x{3}", width,
                     height, r.width, r.height);
    return r;
}

// The drivers that put a window on a screen someone looks at, for SDL to try in its own
// order. Left alone, SDL ends on its offscreen driver when there is no display, and the
// game runs on invisibly. A driver whose session variables are missing can only fail
// (and the Wayland library says so on stderr), so it is left out too.
std::string OnScreenVideoDrivers() {
    auto set = [](const char* name) {
        const char* value = SDL_getenv(name);
        return value && *value;
    };
    std::string list;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string name = SDL_GetVideoDriver(i);
        if (name == "offscreen" || name == "dummy" || name == "evdev") continue;
        if (name == "x11" && !set("DISPLAY")) continue;
        if (name == "wayland" && !set("WAYLAND_DISPLAY") && !set("XDG_RUNTIME_DIR")) continue;
        if (!list.empty()) list += ',';
        list += name;
    }
    return list;
}

}  // namespace

SdlGame::OpenFailure SdlGame::Failure() const {
    return impl_->failure;
}

bool SdlGame::Open(const SdlGameOptions& options, std::string& error) {
    PinGlDriverForLeakReports();
    Impl& m = *impl_;
    if (m.window) {
        error = "The window is already open";
        m.failure = OpenFailure::Other;
        return false;
    }
    m.failure = OpenFailure::Other;
    m.options = options;
    // Mesa's software rasteriser starts a thread per core. Two keep a full-screen redraw at
    // 1920 x 1080 inside a 60 Hz frame; more cost processor time on every small redraw (each
    // wakes them all) without showing frames sooner. A player's own setting stands.
    setenv("LP_NUM_THREADS", "2", 0);
    // A click that focuses the window is a click on the game too.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_APP_NAME, options.title.c_str());
    // A driver the player names is taken as named; otherwise only those with a screen.
    const char* named = SDL_getenv("SDL_VIDEODRIVER");
    if (!named || !*named) {
        const std::string drivers = OnScreenVideoDrivers();
        if (drivers.empty()) {
            error = "DISPLAY and WAYLAND_DISPLAY are not set";
            m.failure = OpenFailure::NoDisplay;
            return false;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    // An X server whose last client has just left resets itself and takes no one for that
    // moment (a virtual server between two runs): a display that is named gets a second.
    for (int tries = 1; SDL_InitSubSystem(SDL_INIT_VIDEO) != 0; ++tries) {
        const char* display = SDL_getenv("DISPLAY");
        if (tries >= 10 || !display || !*display) {
            error = SDL_GetError();
            m.failure = OpenFailure::NoDisplay;
            return false;
        }
        SDL_Delay(100);
    }
    m.videoStarted = true;
    if (TTF_Init() != 0) {
        error = std::string("Cannot start the font renderer: ") + TTF_GetError();
        m.Close();
        return false;
    }
    m.ttfStarted = true;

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
        m.fullscreenAfterFirstFrame = true;
    } else {
        if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        place = PlaceOnMainDisplay(std::max(width, 1), std::max(height, 1));
    }
    m.window =
        SDL_CreateWindow(options.title.c_str(), place.x, place.y, place.width, place.height, flags);
    if (!m.window) {
        // The display is there; what it lacks is a GL visual ("GLX is not supported" on an
        // 8-bit screen, no GL library at all).
        error = SDL_GetError();
        m.failure = OpenFailure::NoOpenGl;
        m.Close();
        return false;
    }
    if ((flags & (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS)) == 0) {
        m.placeWithFrame = true;
        m.askedWidth = std::max(width, 1);
        m.askedHeight = std::max(height, 1);
        m.PlaceWithFrame();
    }
    m.context = SDL_GL_CreateContext(m.window);
    if (!m.context || epoxy_gl_version() < 33) {
        error = m.context ? "OpenGL " + std::to_string(epoxy_gl_version() / 10) + "." +
                                std::to_string(epoxy_gl_version() % 10) + " only"
                          : std::string(SDL_GetError());
        m.failure = OpenFailure::NoOpenGl;
        m.Close();
        return false;
    }
    SDL_GL_MakeCurrent(m.window, m.context);

    m.fonts = std::make_unique<SdlTextMeasurer>();
    if (!m.fonts->Open(options.assetsDir + "/fonts", error)) {
        m.Close();
        return false;
    }
    m.renderer = std::make_unique<GlRenderer>(*m.fonts);
    m.renderer->SetModelFolder(options.assetsDir + "/models");
    if (!m.renderer->Init(options.msaaSamples, error)) {
        m.Close();
        return false;
    }

    // A software rasteriser fills every pixel on the processor, and its swap is a copy with
    // no vsync anyway: there the frame is drawn straight into the back buffer and shown by
    // copying (the changed part only), which keeps the back buffer as it is, so the next
    // frame need redraw only what changes. Elsewhere frames go through the offscreen target.
    int windowDepth = 0;
    SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &windowDepth);
    m.copySubBuffer = m.renderer->SoftwareRasteriser() && !m.renderer->Multisampled() &&
                      windowDepth >= 16 && CanCopySubBuffer(m.window);
    if (m.copySubBuffer) {
        m.renderer->DrawToWindow(true);
        static const bool handlerInstalled = [] {
            previousXErrorHandler = XSetErrorHandler(OnXError);
            return true;
        }();
        (void)handlerInstalled;
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(m.window, &w, &h);
        m.backWidth = w;
        m.backHeight = h;
    }

    m.vsync = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    m.ownCap = !m.vsync;
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(m.window, &mode) == 0 && mode.refresh_rate > 0)
        m.refreshPeriod = 1.0 / mode.refresh_rate;
    if (m.copySubBuffer) m.ownCap = true;
    if (!m.vsync || m.copySubBuffer) Log::Info("No vsync, capping at 60 fps");

    TextMeasurer::Instance = m.fonts.get();
    m.measurerInstalled = true;
    if (!Application::openUrlHandler) {
        Application::openUrlHandler = [](const std::string& url) { OpenUrlInBrowser(url); };
        m.urlHandlerInstalled = true;
    }
    if (!Clipboard::setHandler) {
        Clipboard::setHandler = [](const std::string& text) {
            if (SDL_SetClipboardText(text.c_str()) != 0)
                Log::Error("Cannot put the text on the clipboard: {0}", std::string(SDL_GetError()));
        };
        Clipboard::getHandler = [] {
            char* text = SDL_GetClipboardText();
            std::string out = text != nullptr ? text : "";
            SDL_free(text);
            return out;
        };
        m.clipboardInstalled = true;
    }
    SDL_SetWindowMinimumSize(m.window, 320, 320);
    m.iconAfterFirstFrame = true;
    SDL_StopTextInput();
    m.failure = OpenFailure::Opened;
    return true;
}

void SdlGame::Quit() {
    impl_->quit = true;
}

int SdlGame::Run(Scene& scene, std::function<bool(float dt)> beforeFrame) {
    Impl& m = *impl_;
    if (!m.window) return 1;
    // Application::Quit stops this loop while it runs.
    auto previousQuit = Application::quitHandler;
    Application::quitHandler = [&m] { m.quit = true; };
    struct Restore {
        std::function<void()>& slot;
        std::function<void()> value;
        ~Restore() { slot = std::move(value); }
    } restore{Application::quitHandler, previousQuit};

    Input& input = scene.GetInput();
    const bool continuous = static_cast<bool>(beforeFrame) || m.options.frames > 0;
    const bool fixedStep = continuous && !m.options.realTimeScript;
    const double start = Now();
    const double deadline = m.options.seconds > 0.0 ? start + m.options.seconds
                                                    : std::numeric_limits<double>::infinity();
    double last = start - kStep;
    bool changed = true;  // the last frame drew something new: look again next frame
    m.quit = false;
    m.presentAgain = true;
    uint64_t frames = 0;

    while (!m.quit) {
        const double iterationStart = Now();
        if (iterationStart >= deadline) break;
        m.controllers.Look(iterationStart);
        bool any = m.PollAll(input);
        if (m.quit) break;

        if (!continuous) {
            TweenScheduler& tweens = scene.Tweens();
            const bool pending = tweens.PendingCount() > 0;
            double due =
                pending ? tweens.SecondsUntilNextDue() : std::numeric_limits<double>::infinity();
            if (!any && !changed && !m.presentAgain && due > 0.0) {
                // Settled: smooth edges, where every frame cannot have them.
                if (const double at = Now();
                    m.renderer->CanRefine() && due > kRefineAfterMs / 1000.0 + kRefineLead &&
                    deadline - at > kRefineAfterMs / 1000.0) {
                    if (SDL_WaitEventTimeout(nullptr, kRefineAfterMs) == 0) m.Refine();
                    due -= Now() - at;
                }
                // Nothing to show: sleep until input or the next tween (events stay queued).
                const double waitStart = Now();
                const double wait = std::min(due, deadline - waitStart);
                ++m.stats.waits;
                while (true) {
                    // While no controller is open, wake now and then to look for one.
                    const double at = Now();
                    const double left = wait - (at - waitStart);
                    const double look = m.controllers.SecondsToNextLook(at);
                    if (look < left) {
                        const int ms = static_cast<int>(std::ceil(look * 1000.0));
                        if (SDL_WaitEventTimeout(nullptr, ms) != 0) break;
                        m.controllers.Look(Now());
                        continue;
                    }
                    if (std::isinf(left))
                        SDL_WaitEvent(nullptr);
                    else if (left > 0.0)
                        SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(left * 1000.0)));
                    break;
                }
                const double now = Now();
                if (now >= deadline) break;
                const double idle = now - last;
                if (pending && idle > kStep) {
                    scene.SetScreenSize(m.Drawable());
                    scene.Frame(idle - kStep);
                    ++m.stats.catchUps;
                }
                last = now - kStep;
                any = m.PollAll(input) || any;
                if (m.quit) break;
            }
        }

        const double now = Now();
        const double dt = fixedStep ? kStep : std::clamp(now - last, 0.0, kMaxRealStep);
        last = now;
        scene.SetScreenSize(m.Drawable());
        if (beforeFrame && !beforeFrame(static_cast<float>(dt))) break;
        scene.Frame(dt);
        // Text input (and a phone's keyboard) only while an entry has the focus.
        if (input.TextInputOn() != (SDL_IsTextInputActive() == SDL_TRUE)) {
            if (input.TextInputOn())
                SDL_StartTextInput();
            else
                SDL_StopTextInput();
        }
        ++m.stats.frames;
        ++frames;
        const bool swapped = m.Render(scene);
        // A tween that ended this frame may have changed what the next frame's updates
        // show (input handed back, buttons no longer greyed): look once more before sleeping.
        changed = swapped || scene.Tweens().WorkedInLastAdvance();
        if (m.options.frames > 0 && frames >= static_cast<uint64_t>(m.options.frames)) break;
        // Pace everything but back-to-back fixed steps: the swap waits for vsync when it
        // works; otherwise (or when nothing was swapped) wait out the frame ourselves.
        if (!fixedStep && (m.ownCap || !swapped))
            SleepUntil(iterationStart + (m.ownCap ? kOwnCapPeriod : m.refreshPeriod));
    }

    // The picture a player would be left with: smooth edges too.
    if (!m.options.screenshotPath.empty()) m.Refine(false);
    if (m.frameStats)
        std::fprintf(stderr,
                     "frames stepped=%llu drawn=%llu partial=%llu presented=%llu refined=%llu\n",
                     static_cast<unsigned long long>(m.stats.frames),
                     static_cast<unsigned long long>(m.stats.drawn),
                     static_cast<unsigned long long>(m.stats.partial),
                     static_cast<unsigned long long>(m.stats.presented),
                     static_cast<unsigned long long>(m.stats.refined));
    if (!m.options.screenshotPath.empty()) {
        std::string error;
        if (!SaveScreenshot(m.options.screenshotPath, error)) {
            Log::Error("{0}", error);
            return 1;
        }
    }
    return 0;
}

bool SdlGame::ReadFrame(std::vector<uint8_t>& rgb, int& width, int& height) {
    return impl_->renderer && impl_->renderer->ReadPixels(rgb, width, height);
}

bool SdlGame::SaveScreenshot(const std::string& path, std::string& error) {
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

bool SdlGame::IsFullscreen() const {
    return impl_->window && (impl_->fullscreenAfterFirstFrame ||
                             (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN) != 0);
}

void SdlGame::SetFullscreen() {
    if (!impl_->window) return;
    impl_->fullscreenAfterFirstFrame = false;
    if (SDL_SetWindowFullscreen(impl_->window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Log::Error("Cannot switch to full screen: {0}", std::string(SDL_GetError()));
    impl_->presentAgain = true;
}

void SdlGame::SetWindowed(int width, int height) {
    if (!impl_->window) return;
    impl_->fullscreenAfterFirstFrame = false;
    SDL_SetWindowFullscreen(impl_->window, 0);
    SDL_SetWindowBordered(impl_->window, SDL_TRUE);  // a full-screen start opened borderless
    SDL_SetWindowSize(impl_->window, std::max(width, 1), std::max(height, 1));
    SDL_SetWindowPosition(impl_->window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    impl_->presentAgain = true;
}

Vec2 SdlGame::NativeDisplaySize() const {
    SDL_DisplayMode mode;
    const int display = impl_->window ? std::max(0, SDL_GetWindowDisplayIndex(impl_->window)) : 0;
    if (SDL_GetDesktopDisplayMode(display, &mode) != 0) return {};
    return {static_cast<float>(mode.w), static_cast<float>(mode.h)};
}

Vec2 SdlGame::DrawableSize() const {
    return impl_->window ? impl_->Drawable() : Vec2{};
}

float SdlGame::PixelsPerPoint() const {
    return impl_->window ? impl_->PixelsPerPoint() : 1.0f;
}

SdlGame::Stats SdlGame::GetStats() const {
    Stats s = impl_->stats;
    s.ownFrameCap = impl_->ownCap;
    return s;
}
