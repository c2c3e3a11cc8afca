// The language panel and the first-run language, played through the headless game.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GameRun.h"

namespace {

const std::string kStarter = kStarterLevels;

// Past the intro and the consent to the board of level 1.
const std::string kToBoard = ToBoard("1.5");

// Opens the language panel from the settings menu and lets its fade-in finish.
const std::string kOpen = "tap hud.settings\nwait 0.3\ntap hud.language\nwait 0.3\n";

// Puts the starter level file ahead of the test's own arguments, so each run here plays the same
// levels.
std::vector<std::string> Args(std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--levels", kStarter};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

// Has compares whole lines; a prefix lets a test rule out a line whatever value it ends with.
bool AnyStartsWith(const std::vector<std::string>& lines, const std::string& prefix) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

TEST(Languages, AFirstRunOnAFrenchSystemSpeaksFrenchAndStoresNothing) {
    TempDir prefs;
    GameRun run = GameRun::Play("wait 1\ntexts\n" + kToBoard + "texts\n",
                                Args({"--system-language", "fr-FR", "--prefs", prefs.path}));
    ASSERT_EQ(run.exitCode, 0) << run.Dump();
    EXPECT_TRUE(run.InOrder({
        "language fr",
        "text intro_title Kingsway",
        "text intro_tagline Ouvrez la voie au roi.",
        "text intro_tap_to_start Cliquez pour commencer",  // the driver's pointer is a mouse
        "text level_label Niveau 1",
    })) << run.Dump();
    EXPECT_TRUE(run.Has("text hud_undo Annuler")) << run.Dump();
    EXPECT_FALSE(AnyStartsWith(run.Unstamped(), "prefs Language")) << run.Dump();
    EXPECT_TRUE(run.Kinds("error").empty()) << run.Dump();
}

TEST(Languages, APickOfItalianSurvivesRestartsWhateverTheSystemSays) {
    TempDir prefs;
    GameRun first = GameRun::Play(kToBoard + kOpen + "texts\ntap language.it\nwait 0.5\ntexts\n",
                                  Args({"--prefs", prefs.path}));
    ASSERT_EQ(first.exitCode, 0) << first.Dump();
    EXPECT_TRUE(first.InOrder({
        "text language_title Language",
        "text language_pt_br Português (Brasil)",
        "sound SFX_MenuClick",
        "event LanguageButton.OnClick it",
        "prefs Language it",
        "language it",
        "text level_label Livello 1",
    })) << first.Dump();

    for (const char* system : {"German", "en-US"}) {
        GameRun again = GameRun::Play("wait 1\ntexts\n",
                                      Args({"--system-language", system, "--prefs", prefs.path}));
        ASSERT_EQ(again.exitCode, 0) << again.Dump();
        EXPECT_TRUE(again.InOrder({"language it", "text intro_tap_to_start Fai clic per iniziare"}))
            << again.Dump();
    }
}

TEST(Languages, PickingTheActiveLanguageStoresItSwitchesAgainAndCloses) {
    GameRun run =
        GameRun::Play(kToBoard + kOpen + "tap language.en\nwait 0.5\ntexts\ndump\n", Args());
    ASSERT_EQ(run.exitCode, 0) << run.Dump();
    EXPECT_TRUE(run.InOrder({"language en", "event LanguageButton.OnClick en", "prefs Language en",
                             "language en", "dump level=1 turn=0 gameplay=True selected=-"}))
        << run.Dump();
    // Two menu clicks: the toggle and the button.
    const auto sounds = run.Kinds("sound");
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "sound SFX_MenuClick"), 2) << run.Dump();
    // Closed: the panel's texts are gone from the screen (the settings beneath show again).
    EXPECT_FALSE(AnyStartsWith(run.Kinds("text"), "text language_title")) << run.Dump();
}

TEST(Languages, APressOutsideThePanelClosesItSilentlyAndChangesNothing) {
    GameRun run = GameRun::Play(kToBoard + kOpen + "point 1880 540\nwait 0.5\ntexts\ndump\n",
                                Args({"--system-language", "Spanish"}));
    ASSERT_EQ(run.exitCode, 0) << run.Dump();
    const auto lines = run.Unstamped();
    const auto opened = std::find(lines.begin(), lines.end(), "sound SFX_MenuClick");
    ASSERT_NE(opened, lines.end()) << run.Dump();
    EXPECT_TRUE(std::none_of(opened + 1, lines.end(), [](const std::string& l) {
        return l.rfind("sound ", 0) == 0 || l.rfind("prefs Language", 0) == 0 ||
               l.rfind("language ", 0) == 0 || l.rfind("event LanguageButton.OnClick", 0) == 0;
    })) << run.Dump();
    EXPECT_TRUE(run.Has("text level_label Nivel 1")) << run.Dump();
    // The panel is gone; the settings it was opened from show again.
    EXPECT_FALSE(AnyStartsWith(run.Kinds("text"), "text language_title")) << run.Dump();
    EXPECT_TRUE(run.Has("dump level=1 turn=0 gameplay=True selected=-")) << run.Dump();
}

// Three sizes are told apart: 56 before the pick, 38 after switching to German during play, and 45
// when the game starts with German already stored.
TEST(Languages, GermanGivesTheLevelLabelItsSmallerSizes) {
    TempDir prefs;
    GameRun pick =
        GameRun::Play(kToBoard + "texts\n" + kOpen + "tap language.de\nwait 0.5\ntexts\n",
                      Args({"--prefs", prefs.path}));
    ASSERT_EQ(pick.exitCode, 0) << pick.Dump();
    // The 56 must come before the switch and the 38 after it, which is why the script asks for
    // texts both before opening the panel and after the pick.
    EXPECT_TRUE(pick.InOrder({"font level_label 56.0", "language de", "text level_label Level 1",
                              "font level_label 38.0"}))
        << pick.Dump();

    // Started in German: the first frame's size, until the next language change.
    GameRun restart =
        GameRun::Play("wait 0.5\ntap intro\nwait 3.5\ntexts\n", Args({"--prefs", prefs.path}));
    ASSERT_EQ(restart.exitCode, 0) << restart.Dump();
    EXPECT_TRUE(restart.InOrder({"text hud_undo Rückgängig", "font level_label 45.0"}))
        << restart.Dump();
}

// Level 2 reached, level 1 played again from the level selector: a language change
// renames the label of the level on the board, not of the furthest level reached.
TEST(Languages, ALanguageChangeKeepsTheNumberOfTheLevelOnTheBoard) {
    GameRun run = GameRun::Play(kToBoard + "tap hud.levels\nwait 0.4\ntap levels.1\nwait 2\n" +
                                    kOpen + "tap language.fr\nwait 0.5\ntexts\ndump\n",
                                Args({"--test-level", "2"}));
    ASSERT_EQ(run.exitCode, 0) << run.Dump();
    EXPECT_TRUE(run.InOrder({"event OnLevelLoaded 1", "language fr", "text level_label Niveau 1",
                             "dump level=1 turn=0 gameplay=True selected=-", "dump progress 2"}))
        << run.Dump();
    EXPECT_FALSE(run.Has("text level_label Niveau 2")) << run.Dump();
}

}  // namespace
