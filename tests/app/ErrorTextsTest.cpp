/*
 * Checks the texts for a game that could not start or open its window: a title, a text, a single
 * line for the terminal and a button. ErrorTexts::For takes the language from the settings store
 * if it is given one that holds a language, else from the system, and joins the translated
 * sentence with the technical detail. Wrap is tested apart from that, on plain strings.
 */
#include <gtest/gtest.h>

#include "app/ErrorTexts.h"
#include "engine/prefs/MemoryPrefsStore.h"

namespace {

// The tests read the shipped language files, so rewording a text there means changing the expected
// strings here.
const std::filesystem::path kAssets = std::filesystem::path(KINGSWAY_SOURCE_DIR) / "assets";

TEST(ErrorTexts, SpeakTheStoredLanguageElseTheSystemsAndKeepTheDetail) {
    MemoryPrefsStore prefs;
    // The stored fr has to win over the German passed as the system's language.
    prefs.SetString("Language", "fr");
    ErrorTexts::Box box =
        ErrorTexts::For(kAssets, &prefs, "German", ErrorTexts::Failure::Start, "levels.json: 3:1");
    EXPECT_EQ(box.title, "Un problème est survenu");
    EXPECT_EQ(box.text, "Kingsway n’a pas pu démarrer.\n\nlevels.json: 3:1");

    // No settings to read (they could not be opened): the system's language.
    box = ErrorTexts::For(kAssets, nullptr, "de-AT", ErrorTexts::Failure::Window, "no GL");
    // A code with a region is enough: de-AT picks the German texts.
    EXPECT_EQ(box.text, "Kingsway konnte sein Fenster nicht öffnen.\n\nno GL");

    // No language files at all: the detail still reaches the player.
    box = ErrorTexts::For("/nonexistent", nullptr, "en", ErrorTexts::Failure::Start, "boom");
    // With no sentence to put before it, the detail stands alone, without the blank line that
    // otherwise separates the two.
    EXPECT_EQ(box.text, "boom");
}

// The terminal gets one line: what is missing and what to do, in the player's language,
// then the detail, however many lines it had.
TEST(ErrorTexts, OneLineSaysWhatIsMissingAndWhatToDo) {
    // In the Start case the line break inside the detail becomes a space and the one at its end is
    // dropped. In the Window case the detail is empty, so its parentheses are left out too.
    const struct {
        ErrorTexts::Failure failure;
        const char* language;
        const char* detail;
        const char* line;
    } cases[] = {
        {ErrorTexts::Failure::NoDisplay, "en", "KMSDRM not available",
         "kingsway: Kingsway found no display to open its window on. Start it from a desktop "
         "session (with DISPLAY or WAYLAND_DISPLAY set); a script runs without one with "
         "--headless. (KMSDRM not available)"},
        {ErrorTexts::Failure::NoOpenGl, "de", "GLX is not supported",
         "kingsway: Kingsway braucht OpenGL 3.3, das dieser Bildschirm nicht bietet. Installiere "
         "den OpenGL-Treiber deiner Grafikkarte (unter Debian libgl1-mesa-dri) und nutze einen "
         "Bildschirm mit 24 Bit Farbtiefe. (GLX is not supported)"},
        {ErrorTexts::Failure::Start, "en", "levels.json: level 3:\nsecond king at (2, 1)\n",
         "kingsway: Kingsway could not start. (levels.json: level 3: second king at (2, 1))"},
        {ErrorTexts::Failure::Window, "en", "", "kingsway: Kingsway could not open its window."},
    };
    for (const auto& c : cases) {
        const ErrorTexts::Box box = ErrorTexts::For(kAssets, nullptr, c.language, c.failure, c.detail);
        EXPECT_EQ(box.line, c.line);
    }
    EXPECT_EQ(ErrorTexts::For(kAssets, nullptr, "it", ErrorTexts::Failure::NoOpenGl, "x").button,
              "Chiudi");
}

TEST(ErrorTexts, WrapBreaksAtSpacesAndKeepsLongWordsAndLineBreaks) {
    // The limit is inclusive: "one two" fills exactly 7 columns. The path has 15 characters and
    // still stays whole on a line of its own at 6. The accented text is 6 characters but 11 bytes
    // in UTF-8, so counting bytes would break it.
    const struct {
        const char* text;
        size_t columns;
        const char* wrapped;
    } cases[] = {
        {"one two three", 7, "one two\nthree"},
        {"one two three", 13, "one two three"},
        {"a /very/long/path here", 6, "a\n/very/long/path\nhere"},
        {"first\n\nsecond line", 6, "first\n\nsecond\nline"},
        // Characters count, not bytes.
        {"\u00e9\u00e9\u00e9 \u00e9\u00e9", 6, "\u00e9\u00e9\u00e9 \u00e9\u00e9"},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorTexts::Wrap(c.text, c.columns), c.wrapped) << c.text;
}

}  // namespace
