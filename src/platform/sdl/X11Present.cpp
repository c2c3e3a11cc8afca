/*
 * Decides whether a window can show frames by copying, makes the copy, and records copies the
 * server refuses. OnXError, once WatchRefusals has installed it, sets a process-wide flag that
 * Refused reads and nothing clears. X errors arrive asynchronously, so a refusal may show only
 * some time after the Copy that caused it.
 */
#include "platform/sdl/X11Present.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <epoxy/glx.h>
#include <X11/Xproto.h>

#include <string>

namespace {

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

}  // namespace

namespace X11Present {

bool CanCopy(SDL_Window* window) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::string(driver) != "x11") return false;
    Display* display = glXGetCurrentDisplay();
    if (!display || !glXGetCurrentDrawable() ||
        !epoxy_has_glx_extension(display, DefaultScreen(display), "GLX_MESA_copy_sub_buffer"))
        return false;
    SDL_SysWMinfo info;
    // SDL reads this version to learn which layout of the struct the caller was built with, so it
    // must be filled in before the query.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, info.info.x11.window, &attributes)) return false;
    return (attributes.depth == 24 || attributes.depth == 32) &&
           attributes.depth == DefaultDepth(display, DefaultScreen(display));
}

void WatchRefusals() {
    // Installed once per process: a second XSetErrorHandler would return OnXError itself as the
    // previous handler, and an unrelated error would then recurse without end.
    static const bool handlerInstalled = [] {
        previousXErrorHandler = XSetErrorHandler(OnXError);
        return true;
    }();
    (void)handlerInstalled;
}

bool Refused() {
    return copyRefused;
}

void Copy(int x, int y, int width, int height) {
    glXCopySubBufferMESA(glXGetCurrentDisplay(), glXGetCurrentDrawable(), x, y, width, height);
}

}  // namespace X11Present
