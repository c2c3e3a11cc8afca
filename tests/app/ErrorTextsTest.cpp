#include <gtest/gtest.h>

#include "app/ErrorTexts.h"
#include "engine/prefs/MemoryPrefsStore.h"

namespace {

const std::filesystem::path kAssets = std::filesystem::path(KINGSWAY_SOURCE_DIR) / "assets";

TEST(ErrorTexts, SpeakTheStoredLanguageElseTheSystemsAndKeepTheDetail) {
    MemoryPrefsStore prefs;
    prefs.SetString("Language", "fr");
    ErrorTexts::Box box =
        ErrorTexts::For(kAssets, &prefs, "German", ErrorTexts::Failure::Start, "levels.json: 3:1");
    EXPECT_EQ(box.title, "Un problème est survenu");
    EXPECT_EQ(box.text, "Kingsway n’a pas pu démarrer.\n\nlevels.json: 3:1");

    // No settings to read (they could not be opened): the system's language.
    box = ErrorTexts::For(kAssets, nullptr, "de-AT", ErrorTexts::Failure::Window, "no GL");
    EXPECT_EQ(box.text, "Kingsway konnte sein Fenster nicht öffnen.\n\nno GL");

    // No language files at all: the detail still reaches the player.
    box = ErrorTexts::For("/nonexistent", nullptr, "en", ErrorTexts::Failure::Start, "boom");
    EXPECT_EQ(box.text, "boom");
}

}  // namespace
