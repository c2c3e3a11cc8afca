/*
 * Reads window state straight from the X server, over a connection opened and closed within each
 * call, so it does not touch the one SDL holds. While that connection is open, X errors are
 * ignored and a failed request shows up only in the return value. CurrentGlXWindow needs no
 * connection: it asks SDL and gives the id as text in the form GrabXWindow takes.
 */
#include "window/XWindowGrab.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <bit>

namespace {

// Xlib's default handler ends the process on a protocol error, for example when the window has
// just been closed. Xlib ignores the value returned here.
int IgnoreError(Display*, XErrorEvent*) {
    return 0;
}

}  // namespace

bool GrabXWindow(const std::string& windowId, std::vector<uint8_t>& rgb, int& width, int& height) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    // The handler is one per process, not per display, so the old one has to be put back before
    // returning.
    auto* previous = XSetErrorHandler(IgnoreError);
    const ::Window id = std::stoul(windowId);
    const ::Window root = DefaultRootWindow(display);
    XWindowAttributes a{}, r{};
    XImage* image = nullptr;
    int x = 0, y = 0;
    ::Window child = 0;
    // From the screen, so the window's part on screen is read whatever covers or clips it.
    if (XGetWindowAttributes(display, id, &a) != 0 && XGetWindowAttributes(display, root, &r) &&
        XTranslateCoordinates(display, id, root, 0, 0, &x, &y, &child)) {
        // Clips the window to the root window, because XGetImage fails for a rectangle that leaves
        // the screen. A window 300 wide at x = -20 gives x0 = 0 and x1 = 280, so the picture is
        // 280 wide, not 300.
        const int x0 = std::max(x, 0), y0 = std::max(y, 0);
        const int x1 = std::min(x + a.width, r.width), y1 = std::min(y + a.height, r.height);
        if (x1 > x0 && y1 > y0)
            image = XGetImage(display, root, x0, y0, static_cast<unsigned>(x1 - x0),
                              static_cast<unsigned>(y1 - y0), AllPlanes, ZPixmap);
    }
    const bool ok = image != nullptr;
    // The outputs are written only here; on failure the caller's values stay as they were.
    if (ok) {
        width = image->width;
        height = image->height;
        rgb.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
        auto channel = [](unsigned long pixel, unsigned long mask) {
            // Moves the channel down to bit 0: with mask 0xff0000 the shift is 16, and pixel
            // 0x1a2b3c gives 0x1a.
            return static_cast<uint8_t>((pixel & mask) >> std::countr_zero(mask));
        };
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const unsigned long p = XGetPixel(image, x, y);
                uint8_t* out = &rgb[(static_cast<size_t>(y) * static_cast<size_t>(width) +
                                     static_cast<size_t>(x)) * 3];
                out[0] = channel(p, image->red_mask);
                out[1] = channel(p, image->green_mask);
                out[2] = channel(p, image->blue_mask);
            }
        XDestroyImage(image);
    }
    // Waits until the server has answered everything, so that a late error still meets IgnoreError
    // and not the handler restored next.
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return ok;
}

int XWindowIconPixels(SDL_Window* sdlWindow) {
    SDL_SysWMinfo info;
    // SDL requires the version to be filled in before SDL_GetWindowWMInfo is called.
    SDL_VERSION(&info.version);
    if (!sdlWindow || !SDL_GetWindowWMInfo(sdlWindow, &info) || info.subsystem != SDL_SYSWM_X11)
        return -1;
    const ::Window window = info.info.x11.window;
    Display* display = XOpenDisplay(nullptr);
    if (!display) return -1;
    auto* previous = XSetErrorHandler(IgnoreError);
    const Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    int pixels = 0;
    // Width, height, then the pixels: whatever the window manager would show.
    if (XGetWindowProperty(display, window, icon, 0, 2, False, AnyPropertyType, &type, &format,
                           &items, &after, &data) == Success &&
        data != nullptr && format == 32 && items == 2) {
        // Xlib hands back format 32 data as an array of long, even where a long has 64 bits. Only
        // the first two items are fetched, so a 64 x 64 icon gives 4096 without its pixels being
        // read.
        const auto* size = reinterpret_cast<const unsigned long*>(data);
        pixels = static_cast<int>(size[0] * size[1]);
    }
    if (data) XFree(data);
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return pixels;
}

std::string CurrentGlXWindow() {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return {};
    return std::to_string(info.info.x11.window);
}
