// Hints, moves against the fewest and keyboard play, through the real game.
#include <gtest/gtest.h>

#include <regex>

#include "GameRun.h"

namespace {

const std::string kShipped = std::string(KINGSWAY_SOURCE_DIR) + "/assets/levels.json";
const std::string kAids = std::string(KINGSWAY_SOURCE_DIR) + "/tests/e2e/fixtures/aids.json";
const std::string kStarter = kStarterLevels;
const std::string kToBoard = ToBoard("1.5");

// The first move of the level tool's shortest solution, as the trace writes a hint, and
// the fewest moves.
struct ToolAnswer {
    std::string hint;
    int fewest = -1;
};

ToolAnswer Solve(const std::string& file, int level) {
    const std::string out = CaptureOutput(std::string("'") + KINGSWAY_LEVELS_TOOL + "' solve '" +
                                          file + "' --level " + std::to_string(level));
    ToolAnswer answer;
    std::smatch m;
    if (std::regex_search(out, m, std::regex("fewest moves (\\d+)")))
        answer.fewest = std::stoi(m[1]);
    if (std::regex_search(out, m,
                          std::regex("1\\. \\w \\((\\d+), (\\d+)\\) -> \\((\\d+), (\\d+)\\)")))
        answer.hint = "hint (" + std::string(m[1]) + ".0, " + std::string(m[2]) + ".0) (" +
                      std::string(m[3]) + ".0, " + std::string(m[4]) + ".0)";
    return answer;
}

TEST(Hints, FromTheStartOfShippedLevelsTheyAreTheSolversFirstMove) {
    for (int level : {3, 12, 20}) {
        const ToolAnswer tool = Solve(kShipped, level);
        ASSERT_FALSE(tool.hint.empty()) << level;
        GameRun run = GameRun::Play(kToBoard + "key H\nwait 0.2\ntap hud.hint\nwait 0.2\n",
                                    {"--levels", kShipped, "--test-level", std::to_string(level)});
        ASSERT_EQ(run.exitCode, 0) << run.Dump();
        // The key and the control give the same hint; the HUD shows the fewest moves.
        EXPECT_EQ(run.Kinds("hint"), (std::vector<std::string>{tool.hint, tool.hint}))
            << level << "\n"
            << run.Dump();
    }
}

TEST(Hints, AfterAWrongMoveTheHintIsTheBestFromThere) {
    // Level 3 of the fixture is level 1 as it stands after the bishop's wrong move.
    const ToolAnswer there = Solve(kAids, 3);
    const ToolAnswer start = Solve(kAids, 1);
    ASSERT_NE(there.hint, start.hint);
    GameRun run = GameRun::Play(kToBoard +
                                    "key H\nwait 0.2\n"
                                    "click 1 2\nwait 0.2\nclick 0 1\nwait 0.5\n"
                                    "key H\nwait 0.2\n"
                                    "tap hud.undo\nwait 0.2\n"
                                    "key H\nwait 0.2\n",
                                {"--levels", kAids});
    ASSERT_EQ(run.exitCode, 0) << run.Dump();
    EXPECT_EQ(run.Kinds("hint"), (std::vector<std::string>{start.hint, there.hint, start.hint}))
        << run.Dump();
}

TEST(Hints, ALostPositionSaysSo) {
    // The pawn climbs onto the only square beside the goal and can never leave it.
    GameRun run = GameRun::Play(kToBoard +
                                    "click 2 3\nwait 0.2\nclick 2 2\nwait 0.5\n"
                                    "click 2 2\nwait 0.2\nclick 2 1\nwait 0.5\n"
                                    "key H\nwait 0.2\n"
                                    "key CTRL+Z\nwait 0.2\n"
                                    "key H\nwait 0.2\n",
                                {"--levels", kAids, "--test-level", "2"});
    ASSERT_EQ(run.exitCode, 0) << run.Dump();
    const auto hints = run.Kinds("hint");
    ASSERT_EQ(hints.size(), 2u) << run.Dump();
    EXPECT_EQ(hints[0], "hint none");
    EXPECT_EQ(hints[1], "hint (1.0, 2.0) (0.0, 2.0)") << "after the undo the way is open again";
}

TEST(MovesAgainstTheBest, AWinStoresTheBestAndItsStars) {
    TempDir prefs;
    // Level 1 of the starter file in its one move: three stars.
    // The solved card, shown while the king walks, says so in the singular.
    GameRun first =
        GameRun::Play(kToBoard + "click 1 0\nwait 0.2\nclick 1 1\nwait 1\ntexts\nwait 7\n",
                      {"--levels", kStarter, "--prefs", prefs.path});
    ASSERT_EQ(first.exitCode, 0) << first.Dump();
    EXPECT_TRUE(
        first.InOrder({"prefs Best.1 1", "prefs Stars.1 3", "text moves_line_best_par Moves 1 · Your best 1 · Par 1",
                       "event OnLevelEnd ZVB1.1 True 1"}))
        << first.Dump();

    // The fixture's first level in two where one would do: two stars; the next win in one
    // raises both, and a slower one after it lowers neither.
    TempDir other;
    const std::vector<std::string> args = {"--levels", kAids,          "--prefs",
                                           other.path, "--test-level", "1"};
    const std::string detour =
        "click 1 2\nwait 0.2\nclick 0 1\nwait 0.4\nclick 0 1\nwait 0.2\nclick 2 3\nwait 8\n";
    GameRun slow = GameRun::Play(kToBoard + detour, args);
    ASSERT_EQ(slow.exitCode, 0) << slow.Dump();
    EXPECT_TRUE(
        slow.InOrder({"prefs Best.1 2", "prefs Stars.1 2", "event OnLevelEnd ZVB1.1 True 2"}))
        << slow.Dump();
    const std::string again = "wait 0.5\ntap intro\nwait 3.7\n";  // consent is stored now
    GameRun better = GameRun::Play(again + "click 1 2\nwait 0.2\nclick 2 3\nwait 8\n", args);
    ASSERT_EQ(better.exitCode, 0) << better.Dump();
    EXPECT_TRUE(
        better.InOrder({"prefs Best.1 1", "prefs Stars.1 3", "event OnLevelEnd ZVB1.1 True 1"}))
        << better.Dump();
    GameRun slower = GameRun::Play(again + detour, args);
    ASSERT_EQ(slower.exitCode, 0) << slower.Dump();
    EXPECT_TRUE(slower.Has("event OnLevelEnd ZVB1.1 True 2")) << slower.Dump();
    EXPECT_TRUE(slower.Kinds("prefs Best.1").empty()) << slower.Dump();
    EXPECT_TRUE(slower.Kinds("prefs Stars.1").empty()) << slower.Dump();
}

TEST(KeyboardPlay, ALevelPlaysWithKeysOnly) {
    // Tab and Enter through the intro and the consent; the bishop by its number, the cursor
    // to a square, Space to place it; undo and redo by their keys.
    GameRun run = GameRun::Play(
        "wait 0.5\nkey TAB\nkey RETURN\nwait 2.2\nkey TAB\nkey RETURN\nwait 1.5\n"
        "key 1\nwait 0.2\nkey LEFT\nkey UP\nkey SPACE\nwait 0.4\ndump\n"
        "key CTRL+Z\nwait 0.3\ndump\nkey CTRL+Y\nwait 0.3\ndump\n"
        "key CTRL+SHIFT+Z\nwait 0.3\ndump\nkey CTRL+Z\nwait 0.3\n"
        "key 1\nwait 0.2\nkey LEFT\nkey DOWN\nkey RETURN\nwait 8\n",
        {"--levels", kAids});
    ASSERT_EQ(run.exitCode, 0) << run.Dump();
    EXPECT_TRUE(run.InOrder({"event OnAccept", "event OnSelect (1.0, 2.0)",
                             "event EndTurn (1.0, 2.0) (0.0, 1.0) [(1.0, 2.0), (0.0, 1.0)]",
                             "dump level=1 turn=1 gameplay=True selected=-",
                             "dump level=1 turn=0 gameplay=True selected=-",
                             "dump level=1 turn=1 gameplay=True selected=-",
                             "dump level=1 turn=1 gameplay=True selected=-",
                             "event EndTurn (1.0, 2.0) (0.0, 3.0) [(1.0, 2.0), (0.0, 3.0)]",
                             "event OnLevelEnd ZVB1.1 True 1"}))
        << run.Dump();
}

}  // namespace

// A level with more positions than the hint search may hold: the player reads that it is
// too large to hint, not that there is no way through.
TEST(Hints, ALevelTooLargeToSearchSaysSoOnScreen) {
    const std::string path =
        std::string(KINGSWAY_SOURCE_DIR) + "/tests/e2e/level_files/too_large.json";
    GameRun run = GameRun::Play(kToBoard + "key H\nwait 1\ntexts\nquit\n", {"--levels", path});
    ASSERT_EQ(run.exitCode, 0) << run.Dump();
    EXPECT_TRUE(run.InOrder({"hint none",
                             "text hint_too_large Too large to hint: this level has too many "
                             "positions."}))
        << run.Dump();
    EXPECT_FALSE(run.Has("text hint_none")) << run.Dump();
}
