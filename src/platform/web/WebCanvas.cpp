/*
 * Opens the page's canvas as an SDL window with an OpenGL ES 3 context and shows frames on it
 * through a GlRenderer. Open builds in layers, each needing the ones before it: video and SDL_ttf,
 * window, context, fonts, renderer. Close takes them down and also clears up an Open that stopped
 * halfway. Handle turns window and device events into the presentAgain_ flag; Present then draws a
 * changed scene or, with the flag set, shows the last picture again.
 */
#include "platform/web/WebCanvas.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdlib>

#include "platform/sdl/SdlWindowSize.h"
#include "engine/core/Log.h"
#include "engine/loop/FrameBackend.h"
#include "platform/sdl/SdlTextMeasurer.h"
#include "platform/sdl/render/GlRenderer.h"
#include "platform/web/WebServices.h"

namespace {

// clang-format off
// The driver's own name: WebGL's GL_RENDERER says only "WebKit WebGL".
EM_JS(char*, kingsway_gl_renderer_name, (), {
    const gl = GL.currentContext && GL.currentContext.GLctx;
    const info = gl && gl.getExtension("WEBGL_debug_renderer_info");
    const value = info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : "";
    const bytes = lengthBytesUTF8(value) + 1;
    const at = _malloc(bytes);
    stringToUTF8(value, at, bytes);
    return at;
});
// clang-format on

std::string RendererName() {
    // Reads the current context, so Open calls it only after SDL_GL_MakeCurrent. The script's
    // _malloc uses the same heap as std::free, so the text is freed here once copied.
    char* name = kingsway_gl_renderer_name();
    std::string out = name != nullptr ? name : "";
    std::free(name);
    return out;
}

}  // namespace

WebCanvas::WebCanvas() = default;

WebCanvas::~WebCanvas() {
    Close();
}

// Works from any stage of Open and leaves each member empty, so a second call, such as the
// destructor's after a failed Open, finds nothing to do. The renderer goes before the fonts it
// holds by reference, and the fonts before TTF_Quit, which must come after fonts are closed.
void WebCanvas::Close() {
    renderer_.reset();  // GL objects go while the context lives
    fonts_.reset();
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (ttfStarted_) TTF_Quit();
    ttfStarted_ = false;
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted_ = false;
}

bool WebCanvas::Open(const std::string& assetsDir, std::string& error) {
    // Keys go to the game only while the canvas has the focus, so the page's own keys (and
    // the browser's) work elsewhere.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
    // Set as soon as video runs: from here on each failure goes through Close, which stops just
    // what was started.
    videoStarted_ = true;
    if (TTF_Init() != 0) {
        error = std::string("Cannot start the font renderer: ") + TTF_GetError();
        Close();
        return false;
    }
    ttfStarted_ = true;

    // SDL uses these attributes when it makes the window and the context, so they have to be set
    // before both. ES 3.0 is what the browser offers as WebGL 2.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    // The canvas as the page lays it out, in CSS pixels; the drawable is that times the
    // screen's density.
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    // A canvas without a layout measures 0, which the floor of 1 turns into a 1 x 1 window; 1280.6
    // becomes 1280.
    const int width = std::max(1, static_cast<int>(cssWidth));
    const int height = std::max(1, static_cast<int>(cssHeight));
    window_ = SDL_CreateWindow("Kingsway", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                               height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error = SDL_GetError();
        Close();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("This browser has no WebGL 2: ") + SDL_GetError();
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));

    fonts_ = std::make_unique<SdlTextMeasurer>();
    if (!fonts_->Open(assetsDir + "/fonts", error)) {
        Close();
        return false;
    }
    web::Mark("fonts");
    renderer_ = std::make_unique<GlRenderer>(*fonts_);
    renderer_->SetModelFolder(assetsDir + "/models");
    if (!renderer_->Init(4, error, RendererName())) {
        Close();
        return false;
    }
    SDL_StopTextInput();
    return true;
}

Vec2 WebCanvas::Drawable() const { return SdlDrawableSize(window_); }

float WebCanvas::PixelsPerPoint() const { return SdlPixelsPerPoint(window_); }

bool WebCanvas::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_WINDOWEVENT:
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
            presentAgain_ = true;
            return true;
        default:
            return false;
    }
}

bool WebCanvas::Present(Scene& scene, FrameStats& stats) {
    const Vec2 size = Drawable();
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    // Returns before presentAgain_ is cleared, so a request made while the canvas has no area
    // still holds for the next call.
    if (w <= 0 || h <= 0) return false;
    // The browser clears the canvas after each frame it shows: a frame callback that
    // draws nothing leaves the last picture up, one that draws must draw it whole.
    bool shown = false;
    // Prepare is asked first even when presentAgain_ is set, as a changed scene has to be drawn
    // anyway. A new picture adds to both drawn and presented, a repeated one to presented alone;
    // quads, meshes and the like are overwritten, not summed.
    if (renderer_->Prepare(scene, w, h)) {
        renderer_->Draw();
        lastDrawn_ = size;
        ++stats.drawn;
        if (renderer_->LastDamage()) ++stats.partial;
        const auto s = renderer_->LastStats();
        stats.quads = s.quads;
        stats.meshes = s.meshes;
        stats.drawCalls = s.drawCalls;
        stats.shadowRedraws = s.shadowRedraws;
        shown = true;
    } else if (presentAgain_) {
        shown = true;
    }
    if (shown) {
        renderer_->Present();
        ++stats.presented;
    }
    presentAgain_ = false;
    return shown;
}

bool WebCanvas::ReadFrame(std::vector<uint8_t>& rgb, int& width, int& height) {
    return renderer_ && renderer_->ReadPixels(rgb, width, height);
}

bool WebCanvas::CanRefine() const {
    return renderer_ && renderer_->CanRefine();
}

// Adds to refined and presented but not to drawn, and leaves lastDrawn_ alone: it is the same
// frame again.
bool WebCanvas::Refine(FrameStats& stats) {
    if (!CanRefine()) return false;
    renderer_->Refine();
    renderer_->Present();
    ++stats.refined;
    ++stats.presented;
    return true;
}

// Asks the browser itself, since the player can leave full screen without a call to this class. A
// failed query counts as not full screen.
bool WebCanvas::IsFullscreen() const {
    EmscriptenFullscreenChangeEvent status{};
    return emscripten_get_fullscreen_status(&status) == EMSCRIPTEN_RESULT_SUCCESS &&
           status.isFullscreen;
}

void WebCanvas::SetFullscreen() {
    if (!window_) return;
    if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Log::Error("Cannot switch to full screen: {0}", std::string(SDL_GetError()));
    presentAgain_ = true;
}

void WebCanvas::SetWindowed() {
    if (!window_) return;
    SDL_SetWindowFullscreen(window_, 0);
    presentAgain_ = true;
}
