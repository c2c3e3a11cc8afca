/*
 * Checks how SDL keycodes become the game's keys and how the system locale becomes a language tag.
 * The locale test steers the result through process-wide environment variables, so it keeps the
 * starting LANG and puts it back last.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/sdl/SdlSystem.h"

TEST(SdlSystemTest, MapsTheKeysTheGameReads) {
    // Two keycodes may share one key, as Return and keypad Enter do; nullopt rows expect no key at
    // all.
    const struct {
        int32_t sdl;
        std::optional<Key> key;
    } cases[] = {
        {SDLK_a, Key::A},
        {SDLK_z, Key::Z},
        {SDLK_0, Key::Alpha0},
        {SDLK_9, Key::Alpha9},
        {SDLK_KP_0, Key::Keypad0},
        {SDLK_KP_1, Key::Keypad1},
        {SDLK_KP_9, Key::Keypad9},
        {SDLK_ESCAPE, Key::Escape},
        {SDLK_AC_BACK, Key::Escape},
        {SDLK_SPACE, Key::Space},
        {SDLK_RETURN, Key::Return},
        {SDLK_KP_ENTER, Key::Return},
        {SDLK_LEFT, Key::Left},
        {SDLK_DOWN, Key::Down},
        {SDLK_F1, Key::F1},
        {SDLK_F11, Key::F11},
        {SDLK_F12, Key::F12},
        {SDLK_LSHIFT, Key::Shift},
        {SDLK_RCTRL, Key::Ctrl},
        {SDLK_LALT, Key::Alt},
        {SDLK_F13, std::nullopt},
        {SDLK_CAPSLOCK, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(KeyFromSdlKeycode(c.sdl), c.key) << SDL_GetKeyName(c.sdl);
}

TEST(SdlSystemTest, PreferredLanguageFollowsTheSystemLocale) {
    // SDL reads the locale from the environment on Linux.
    const char* saved = std::getenv("LANG");
    // Copied because setenv may invalidate the pointer from getenv; afterwards `saved` is only
    // tested for null.
    const std::string keep = saved ? saved : "";
    setenv("LANG", "pt_BR.UTF-8", 1);
    // Cleared so values inherited from the shell can't decide the result instead of LANG.
    unsetenv("LANGUAGE");
    unsetenv("LC_ALL");
    EXPECT_EQ(PreferredLanguage(), "pt-BR");
    setenv("LANG", "de", 1);
    EXPECT_EQ(PreferredLanguage(), "de");
    // Dutch first, French second (SDL lists LANG, then LANGUAGE): the first the game speaks.
    setenv("LANG", "nl_NL.UTF-8", 1);
    setenv("LANGUAGE", "fr_FR", 1);
    EXPECT_EQ(PreferredLanguage(), "fr-FR");
    unsetenv("LANGUAGE");
    // With no spoken language left, the first locale is returned even though the game lacks Dutch.
    EXPECT_EQ(PreferredLanguage(), "nl-NL");
    // The LANGUAGE list is the player's order and comes before the locale; a listed
    // language the game lacks is passed over.
    struct Case {
        const char* language;
        const char* lang;
        const char* expected;
    };
    // "nl:es_ES:en" skips nl and stops at es-ES, before en or the German LANG; an empty list
    // leaves LANG to decide.
    const Case cases[] = {
        {"fr:en", "de_DE.UTF-8", "fr"},
        {"nl:es_ES:en", "de_DE.UTF-8", "es-ES"},
        {"", "de_DE.UTF-8", "de-DE"},
        {"nl", "C", "nl"},
    };
    for (const Case& c : cases) {
        setenv("LANGUAGE", c.language, 1);
        setenv("LANG", c.lang, 1);
        EXPECT_EQ(PreferredLanguage(), c.expected) << c.language << " / " << c.lang;
    }
    unsetenv("LANGUAGE");
    // An unset LANG is restored as unset, not as an empty string.
    if (saved)
        setenv("LANG", keep.c_str(), 1);
    else
        unsetenv("LANG");
}
