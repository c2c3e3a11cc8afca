#include "platform/sdl/SdlSystem.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <vector>

#include "engine/core/Log.h"

namespace {

// The box's process group while it is up, for the signal handlers.
volatile sig_atomic_t boxGroup = 0;

void CloseBoxAndStop(int sig) {
    if (boxGroup > 0) kill(-static_cast<pid_t>(boxGroup), SIGKILL);
    // Then what the signal would have done without us.
    signal(sig, SIG_DFL);
    raise(sig);
}

void CloseOwnGroup(int) {
    kill(0, SIGKILL);
}

// The box's colours. SDL hands its colours to X as packed RGB pixel values, which only a
// true-colour screen reads as colours: on an 8-bit screen they are colour-map indices, most
// of them unset, and the button's label came out black on black. There the box is drawn in
// the two cells a default colour map holds from the start, black and white: 0 and 1, in
// one order or the other.
SDL_MessageBoxColorScheme SchemeFor(bool trueColour) {
    auto rgb = [](Uint8 r, Uint8 g, Uint8 b) { return SDL_MessageBoxColor{r, g, b}; };
    SDL_MessageBoxColorScheme scheme{};
    auto& c = scheme.colors;
    if (trueColour) {
        c[SDL_MESSAGEBOX_COLOR_BACKGROUND] = rgb(38, 36, 46);
        c[SDL_MESSAGEBOX_COLOR_TEXT] = rgb(236, 230, 214);
        c[SDL_MESSAGEBOX_COLOR_BUTTON_BORDER] = rgb(236, 230, 214);
        c[SDL_MESSAGEBOX_COLOR_BUTTON_BACKGROUND] = rgb(70, 66, 84);
        c[SDL_MESSAGEBOX_COLOR_BUTTON_SELECTED] = rgb(250, 210, 90);
    } else {
        const SDL_MessageBoxColor paper = rgb(0, 0, 1), ink = rgb(0, 0, 0);
        c[SDL_MESSAGEBOX_COLOR_BACKGROUND] = paper;
        c[SDL_MESSAGEBOX_COLOR_TEXT] = ink;
        c[SDL_MESSAGEBOX_COLOR_BUTTON_BORDER] = ink;
        c[SDL_MESSAGEBOX_COLOR_BUTTON_BACKGROUND] = paper;
        c[SDL_MESSAGEBOX_COLOR_BUTTON_SELECTED] = ink;
    }
    return scheme;
}

bool TrueColourScreen() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return true;  // SDL's own choice then
    SDL_DisplayMode mode{};
    const bool ok = SDL_GetDesktopDisplayMode(0, &mode) == 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return !ok || (!SDL_ISPIXELFORMAT_INDEXED(mode.format) && SDL_BITSPERPIXEL(mode.format) > 8);
}

// The box itself, in the child.
[[noreturn]] void RunBox(pid_t game, const std::string& title, const std::string& text,
                         const std::string& label, int seconds) {
    // Whatever the box brings up (SDL draws it in a process of its own) stays in this
    // group, and the group goes when the game does or the time is up.
    setpgid(0, 0);
    signal(SIGTERM, CloseOwnGroup);
    signal(SIGALRM, CloseOwnGroup);
    signal(SIGINT, SIG_IGN);  // Ctrl+C reaches the game, which closes the group
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != game) CloseOwnGroup(0);
    alarm(static_cast<unsigned>(seconds) + 1);  // the game's own wait ends first

    const SDL_MessageBoxColorScheme scheme = SchemeFor(TrueColourScreen());
    const SDL_MessageBoxButtonData button{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT |
                                              SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
                                          0, label.c_str()};
    const SDL_MessageBoxData data{SDL_MESSAGEBOX_ERROR, nullptr, title.c_str(), text.c_str(),
                                  1, &button, &scheme};
    int pressed = 0;
    SDL_ShowMessageBox(&data, &pressed);
    _exit(0);
}

}  // namespace

void ShowErrorBox(const std::string& title, const std::string& text, const std::string& button,
                  int seconds) {
    // Unattended runs (tests, CI) must not wait for a click on a box nobody sees.
    if (SDL_getenv("KINGSWAY_NO_DIALOGS")) return;
    if (const char* s = SDL_getenv("KINGSWAY_ERROR_BOX_SECONDS")) seconds = std::atoi(s);
    seconds = std::clamp(seconds, 1, 3600);

    // The child holds the pipe's write end (and so does whatever it starts): the read end
    // sees the end of the file once the box is gone.
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    const pid_t game = getpid();
    const pid_t box = fork();
    if (box < 0) {
        close(fds[0]);
        close(fds[1]);
        return;
    }
    if (box == 0) {
        close(fds[0]);
        fcntl(fds[1], F_SETFD, 0);  // kept across whatever SDL runs to draw the box
        RunBox(game, title, text, button, seconds);
    }
    close(fds[1]);
    setpgid(box, box);  // also here: a signal may come before the child has run
    boxGroup = box;
    struct sigaction stop{}, saved[3];
    stop.sa_handler = CloseBoxAndStop;
    sigemptyset(&stop.sa_mask);
    const int signals[3] = {SIGTERM, SIGINT, SIGHUP};
    for (int i = 0; i < 3; ++i) sigaction(signals[i], &stop, &saved[i]);

    pollfd wait{fds[0], POLLIN, 0};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        const int n = poll(&wait, 1, static_cast<int>(left.count()));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        char byte;
        if (n > 0 && read(fds[0], &byte, 1) <= 0) break;  // closed: the box is gone
    }
    kill(-box, SIGKILL);  // gone already, or nobody answered in time
    while (waitpid(box, nullptr, 0) < 0 && errno == EINTR) {
    }
    boxGroup = 0;
    for (int i = 0; i < 3; ++i) sigaction(signals[i], &saved[i], nullptr);
    close(fds[0]);
}

namespace {

// "fr_FR.UTF-8@euro" -> "fr-FR"; "" for the C and POSIX locales, which name no language.
std::string CodeOfLocaleName(std::string name) {
    name = name.substr(0, name.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX") return {};
    std::replace(name.begin(), name.end(), '_', '-');
    return name;
}

bool Translated(const std::string& code) {
    static const std::set<std::string> translated = {"en", "es", "pt", "de", "fr", "it"};
    return translated.contains(code.substr(0, code.find('-')));
}

}  // namespace

std::string PreferredLanguage() {
    // The player's own order first, as the C library reads it for messages: the LANGUAGE
    // list ("fr:en"), then LC_ALL, LC_MESSAGES and LANG. SDL puts LANG before LANGUAGE, so
    // it only fills in what the environment leaves out (and speaks for other systems).
    std::vector<std::string> codes;
    auto add = [&](const std::string& name) {
        if (std::string code = CodeOfLocaleName(name); !code.empty()) codes.push_back(code);
    };
    if (const char* list = std::getenv("LANGUAGE")) {
        std::string rest = list;
        for (size_t at; (at = rest.find(':')) != std::string::npos; rest.erase(0, at + 1))
            add(rest.substr(0, at));
        add(rest);
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) {
            add(value);
            break;  // the first one set is the locale; the later ones do not count
        }
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        for (const SDL_Locale* l = locales; l->language; ++l) {
            std::string code = l->language;
            if (l->country && *l->country) code += std::string("-") + l->country;
            codes.push_back(code);
        }
        SDL_free(locales);
    }
    // The first locale the game has texts for; a player who prefers Dutch, then French,
    // gets French rather than English. Without any of them, the first locale as it is.
    for (const std::string& code : codes)
        if (Translated(code)) return code;
    return codes.empty() ? std::string() : codes.front();
}

std::optional<Key> KeyFromSdlKeycode(int32_t keycode) {
    if (keycode >= SDLK_a && keycode <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::A) + (keycode - SDLK_a));
    if (keycode >= SDLK_0 && keycode <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Alpha0) + (keycode - SDLK_0));
    // The keypad codes are not in digit order (1..9 come before 0).
    if (keycode == SDLK_KP_0) return Key::Keypad0;
    if (keycode >= SDLK_KP_1 && keycode <= SDLK_KP_9)
        return static_cast<Key>(static_cast<int>(Key::Keypad1) + (keycode - SDLK_KP_1));
    if (keycode >= SDLK_F1 && keycode <= SDLK_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (keycode - SDLK_F1));
    switch (keycode) {
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return Key::Ctrl;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return Key::Shift;
        case SDLK_LALT:
        case SDLK_RALT:
            return Key::Alt;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        default:
            return std::nullopt;
    }
}

bool OpenUrlInBrowser(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Error("Could not open address {0}: {1}", url, std::string(SDL_GetError()));
        return false;
    }
    return true;
}
