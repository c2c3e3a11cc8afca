#include "platform/sdl/SdlSystem.h"

#include <SDL.h>

#include <cstdio>
#include <set>

#include "engine/core/Log.h"

void ShowErrorBox(const std::string& title, const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    // Unattended runs (tests, CI) must not wait for a click on a box nobody sees.
    if (SDL_getenv("KINGSWAY_NO_DIALOGS")) return;
    // Without a display there is no box to show; stderr already has the message.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

std::string PreferredLanguage() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return {};
    // The first locale the game has texts for; a player who prefers Dutch, then French,
    // gets French rather than English. Without any of them, the first locale as it is.
    static const std::set<std::string> translated = {"en", "es", "pt", "de", "fr", "it"};
    auto codeOf = [](const SDL_Locale& l) {
        std::string code = l.language;
        if (l.country && *l.country) code += std::string("-") + l.country;
        return code;
    };
    std::string code;
    for (const SDL_Locale* l = locales; l->language; ++l) {
        if (translated.contains(l->language)) {
            code = codeOf(*l);
            break;
        }
    }
    if (code.empty() && locales[0].language) code = codeOf(locales[0]);
    SDL_free(locales);
    return code;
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
