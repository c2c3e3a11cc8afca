#include "platform/sdl/SdlVideo.h"

#include <SDL.h>

#include <csignal>
#include <cstdlib>

namespace {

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

VideoStart StartVideo(const std::string& title, std::string& error) {
    // Mesa's software rasteriser starts a thread per core. Two keep a full-screen redraw at
    // 1920 x 1080 inside a 60 Hz frame; more cost processor time on every small redraw (each
    // wakes them all) without showing frames sooner. A player's own setting stands.
    setenv("LP_NUM_THREADS", "2", 0);
    // A click that focuses the window is a click on the game too.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Closing the window is a window event the game may answer by asking first; only a
    // signal (or the system quitting) comes as SDL_QUIT.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_APP_NAME, title.c_str());
    // A driver the player names is taken as named; otherwise only those with a screen.
    const char* named = SDL_getenv("SDL_VIDEODRIVER");
    if (!named || !*named) {
        const std::string drivers = OnScreenVideoDrivers();
        if (drivers.empty()) {
            error = "DISPLAY and WAYLAND_DISPLAY are not set";
            return VideoStart::NoDisplay;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    // An X server whose last client has just left resets itself and takes no one for that
    // moment (a virtual server between two runs): a display that is named gets a second.
    for (int tries = 1; SDL_InitSubSystem(SDL_INIT_VIDEO) != 0; ++tries) {
        const char* display = SDL_getenv("DISPLAY");
        if (tries >= 10 || !display || !*display) {
            error = SDL_GetError();
            return VideoStart::NoDisplay;
        }
        SDL_Delay(100);
    }
    // SDL turns SIGTERM and SIGINT into a quit event, so the game shuts down as from its
    // window's close button; a closed terminal's SIGHUP takes the same way out.
    if (struct sigaction old{}; sigaction(SIGHUP, nullptr, &old) == 0 && old.sa_handler == SIG_DFL)
        signal(SIGHUP, [](int) { raise(SIGTERM); });
    return VideoStart::Started;
}
