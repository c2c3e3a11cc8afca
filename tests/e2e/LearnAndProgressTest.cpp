// The teaching line, the player's own best beside the par, and the star total, through the
// real game.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameRun.h"

namespace {

// Each test plays a script in one or more separate game processes and judges the trace they leave,
// above all the `text` lines that the script's `texts` command dumps. The two helpers pick those
// lines out by key, so a script has to dump at the moment it wants to observe. The teaching cases
// read the shipped levels; those about the best result read a fixture. There the runs share
// nothing but a prefs folder, so the winning run must come before the ones that read its result.
const std::string kShipped = std::string(KINGSWAY_SOURCE_DIR) + "/assets/levels.json";
const std::string kAids = std::string(KINGSWAY_SOURCE_DIR) + "/tests/e2e/fixtures/aids.json";

// The `text` lines of one key, without the key.
std::vector<std::string> TextsOf(const GameRun& run, const std::string& key) {
    std::vector<std::string> out;
    // The closing space makes the key match whole: `teach_trigger` does not pick up a
    // `teach_trigger_any` line.
    const std::string prefix = "text " + key + " ";
    for (const std::string& line : run.Kinds("text"))
        if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size()));
    return out;
}

bool AnyText(const GameRun& run, const std::string& keyPrefix) {
    // No closing space here, so `teach_` finds any teaching key. `moves_line_par` still does not
    // match `moves_line_best_par`, which differs before the prefix ends.
    for (const std::string& line : run.Kinds("text"))
        if (line.rfind("text " + keyPrefix, 0) == 0) return true;
    return false;
}

TEST(Teaching, TheFirstLevelTeachesAndTheLineGoesWithTheFirstMove) {
    GameRun run = GameRun::Play(ToBoard() + "texts\nclick 1 1\nclick 2 1\nwait 0.5\ntexts\n",
                                {"--levels", kShipped});
    ASSERT_EQ(run.exitCode, 0) << run.Dump();
    // The script dumps the texts before and after the move; a line that stayed on screen would be
    // found twice.
    const auto lines = TextsOf(run, "teach_first");
    ASSERT_EQ(lines.size(), 1u) << run.Dump();
    EXPECT_NE(lines[0].find("diagonals"), std::string::npos) << lines[0];
}

TEST(Teaching, EachNewIdeaIsTaughtOnItsFirstLevelOnly) {
    struct Case {
        int level;
        const char* key;  // none: nothing new there
    };
    for (const Case c :
         {Case{2, "teach_b"}, Case{3, "teach_n"}, Case{4, "teach_q"}, Case{5, "teach_p"},
          Case{21, "teach_trigger"}, Case{22, "teach_off_board"}, Case{30, "teach_trigger_any"},
          Case{6, nullptr}, Case{24, nullptr}}) {
        GameRun run = GameRun::Play(
            ToBoard() + "texts\n", {"--levels", kShipped, "--test-level", std::to_string(c.level)});
        ASSERT_EQ(run.exitCode, 0) << run.Dump();
        // Levels with a null key must show no teaching line at all, whatever its key.
        if (c.key != nullptr)
            EXPECT_EQ(TextsOf(run, c.key).size(), 1u) << c.level << "\n" << run.Dump();
        else
            EXPECT_FALSE(AnyText(run, "teach_")) << c.level << "\n" << run.Dump();
    }
}

TEST(Teaching, TheFeaturesSwitchTurnsItOff) {
    GameRun run = GameRun::Play(ToBoard() +
                                    "tap hud.settings\nwait 0.5\ntap features.toggle\nwait 0.5\n"
                                    "tap features.teaching\nwait 0.2\ntap hud.settings\nwait 0.5\n"
                                    "texts\nkey K\nwait 0.5\nkey J\nwait 0.5\ntexts\n",
                                {"--levels", kShipped, "--playtest"});
    ASSERT_EQ(run.exitCode, 0) << run.Dump();
    EXPECT_TRUE(run.Has("prefs SettingsTeaching 0")) << run.Dump();
    // This looks at both dumps, the one before K and J and the one after.
    EXPECT_FALSE(AnyText(run, "teach_")) << run.Dump();
}

TEST(YourBest, TheHudAndTheCardSetYourBestBesideThePar) {
    TempDir prefs;
    const std::vector<std::string> args = {"--levels", kAids, "--prefs", prefs.path};
    // Level 1 of the fixture in two moves where one would do.
    GameRun first = GameRun::Play(ToBoard() +
                                      "texts\nclick 1 2\nwait 0.2\nclick 0 1\nwait 0.4\n"
                                      "click 0 1\nwait 0.2\nclick 2 3\nwait 1\ntexts\nwait 7\n",
                                  args);
    ASSERT_EQ(first.exitCode, 0) << first.Dump();
    // The first level teaches in the moves' place; the moves come back with the first move.
    EXPECT_TRUE(AnyText(first, "teach_first")) << first.Dump();
    // Neither dump may hold the line without a best: the first has the teaching line instead, and
    // by the second the level is won in 2 moves, which is already the best.
    EXPECT_FALSE(AnyText(first, "moves_line_par")) << first.Dump();
    EXPECT_TRUE(first.Has("text moves_line_best_par Moves 2 · Your best 2 · Par 1"))
        << first.Dump();

    // Back on it later: the HUD shows the player's best beside the par, and the level
    // selector the stars won over all levels.
    // (A move and its undo first: the level's teaching line gives the moves their place back.)
    const std::string moveAndBack = "click 1 2\nclick 0 1\nwait 0.4\nkey CTRL+Z\nwait 0.3\n";
    // ToBoard is not used because the consent was already accepted in this prefs folder; 3.7
    // seconds are its 2.2 and 1.5 together.
    GameRun again = GameRun::Play(
        "wait 0.5\ntap intro\nwait 3.7\n" + moveAndBack + "texts\nkey L\nwait 0.5\ntexts\n",
        {"--levels", kAids, "--prefs", prefs.path, "--test-level", "1"});
    ASSERT_EQ(again.exitCode, 0) << again.Dump();
    // The undo takes the count from 1 back to 0, while the best of 2 comes from the earlier run.
    EXPECT_TRUE(again.Has("text moves_line_best_par Moves 0 · Your best 2 · Par 1"))
        << again.Dump();
    // Comparing the whole list also proves that the dump made before the selector opened had no
    // star line.
    EXPECT_EQ(TextsOf(again, "levels_stars"), (std::vector<std::string>{"★ 2 of 9 stars"}))
        << again.Dump();
}

TEST(YourBest, EveryLanguageSaysItInItsOwnWords) {
    TempDir prefs;
    // Won in one move this time, so best and par are both 1.
    GameRun win = GameRun::Play(ToBoard() + "click 1 2\nwait 0.2\nclick 2 3\nwait 8\n",
                                {"--levels", kAids, "--prefs", prefs.path});
    ASSERT_EQ(win.exitCode, 0) << win.Dump();
    std::vector<std::string> seen;
    for (const char* code : {"en", "es", "pt-BR", "de", "fr", "it"}) {
        // Picking a language leaves the settings open beneath the panel, so ESCAPE closes them
        // before the board is clicked.
        GameRun run = GameRun::Play(
            "wait 0.5\ntap intro\nwait 3.7\ntap hud.settings\nwait 0.3\ntap hud.language\n"
            "wait 0.3\ntap language." +
                std::string(code) +
                "\nwait 0.5\nkey ESCAPE\nwait 0.5\n"
                "click 1 2\nclick 0 1\nwait 0.4\nkey CTRL+Z\nwait 0.3\ntexts\n",
            {"--levels", kAids, "--prefs", prefs.path, "--test-level", "1"});
        const auto lines = TextsOf(run, "moves_line_best_par");
        // Must stop the test here, as back() on an empty vector is undefined.
        ASSERT_FALSE(lines.empty()) << code << "\n" << run.Dump();
        const std::string& line = lines.back();
        // The digits are the part that does not depend on the language: 0 moves, best 1, par 1.
        EXPECT_NE(line.find("0"), std::string::npos) << line;
        EXPECT_NE(line.find("1"), std::string::npos) << line;
        seen.push_back(line);
    }
    // std::unique drops only neighbouring equals, hence the sort; it returns end() when all six
    // sentences differ.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end()) << "a language left in English";
}

}  // namespace
