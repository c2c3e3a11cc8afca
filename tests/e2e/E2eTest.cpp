#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "GameRun.h"

namespace {

const std::string kStarter = std::string(KINGSWAY_SOURCE_DIR) + "/assets/levels_test/starter.json";

// Skips the intro with a click, accepts the consent and waits for the board.
const std::string kToBoard =
    "wait 0.5\n"
    "tap intro\n"
    "wait 2.2\n"
    "tap consent.accept\n"
    "wait 1.5\n";

std::vector<std::string> Starter(std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--levels", kStarter};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

TEST(Game, FromTheIntroThroughAWonLevelToTheNext) {
    GameRun run = GameRun::Play(kToBoard +
                                    "click 1 0\n"
                                    "wait 0.2\n"
                                    "click 1 1\n"
                                    "wait 4\n"
                                    "dump\n",
                                Starter());
    ASSERT_EQ(run.exitCode, 0) << run.Dump();
    EXPECT_TRUE(run.InOrder({
        "event OnAccept",
        "event OnBoardLoaded",
        "event OnLevelLoaded 1",
        "event OnLevelStart ZVB1.1",
        "event PublisherAnalytics LevelStart 1 1",
        "event OnSelect (1.0, 0.0)",
        "sound SFX_PiecePick",
        "log Piece can move from (1.0, 0.0) to (1.0, 1.0)? True True 1",
        "event EndTurn (1.0, 0.0) (1.0, 1.0) [(1.0, 0.0), (1.0, 1.0)]",
        "walk (2.0, 0.0)",
        "event OnLevelEnd ZVB1.1 True 1",
        "event OnLevelLoaded 2",
        "dump progress 2",
    })) << run.Dump();
    EXPECT_TRUE(run.InOrder({"event OnLevelLoaded 2", "dump level=2 turn=0 gameplay=True selected=-"})) << run.Dump();
}

TEST(Game, AnIllegalMoveIsRefusedAndTheBoardStays) {
    GameRun run = GameRun::Play(kToBoard +
                                    "click 1 0\n"
                                    "wait 0.2\n"
                                    "click 2 1\n"  // a rook cannot step diagonally
                                    "wait 1\n"
                                    "dump\n",
                                Starter());
    ASSERT_EQ(run.exitCode, 0) << run.Dump();
    EXPECT_TRUE(run.Kinds("event EndTurn").empty()) << run.Dump();
    EXPECT_TRUE(run.Has("dump piece r (1.0, 0.0)")) << run.Dump();
    EXPECT_TRUE(run.Has("dump level=1 turn=0 gameplay=True selected=(1.0, 0.0)")) << run.Dump();
}

TEST(Game, ATriggerSlidesItsBlockAndTheLevelIsWon) {
    GameRun run = GameRun::Play(kToBoard +
                                    "click 0 2\n"
                                    "wait 0.2\n"
                                    "click 2 2\n"
                                    "wait 0.2\n"
                                    "dump\n"
                                    "wait 4\n"
                                    "dump\n",
                                Starter({"--test-level", "3"}));
    ASSERT_EQ(run.exitCode, 0) << run.Dump();
    EXPECT_TRUE(run.InOrder({
        "event EndTurn (0.0, 2.0) (2.0, 2.0) [(0.0, 2.0), (1.0, 2.0), (2.0, 2.0)]",
        "sound SFX_TriggerPress",
        "dump tile (2.0, 2.0) trigger Active",
        "event OnLevelEnd ZVB1.3 True 1",
    })) << run.Dump();
    // The slid tile stands in the former hole once its slide has ended.
    EXPECT_TRUE(run.Has("dump tile (1.0, 0.0) plain -")) << run.Dump();
}

TEST(Game, UndoAndRedoFromTheHud) {
    GameRun run = GameRun::Play(kToBoard +
                                    "click 0 2\n"
                                    "wait 0.2\n"
                                    "click 3 2\n"  // passes over the trigger: nothing fires
                                    "wait 1\n"
                                    "tap hud.undo\n"
                                    "wait 0.5\n"
                                    "dump\n"
                                    "tap hud.redo\n"
                                    "wait 0.5\n"
                                    "dump\n",
                                Starter({"--test-level", "3"}));
    ASSERT_EQ(run.exitCode, 0) << run.Dump();
    EXPECT_TRUE(run.InOrder({
        "event EndTurn (0.0, 2.0) (3.0, 2.0) [(0.0, 2.0), (1.0, 2.0), (2.0, 2.0), (3.0, 2.0)]",
        "dump level=3 turn=0 gameplay=True selected=-",
        "dump piece r (0.0, 2.0)",
        "dump level=3 turn=1 gameplay=True selected=-",
        "dump piece r (3.0, 2.0)",
    })) << run.Dump();
    EXPECT_TRUE(run.Kinds("event OnLevelEnd").empty()) << run.Dump();
}

TEST(Game, ProgressAndConsentSurviveARestart) {
    TempDir prefs;
    GameRun first = GameRun::Play(kToBoard + "click 1 0\nwait 0.2\nclick 1 1\nwait 4\n",
                                  Starter({"--prefs", prefs.path}));
    ASSERT_EQ(first.exitCode, 0) << first.Dump();
    EXPECT_TRUE(first.Has("prefs GDPR 1")) << first.Dump();
    EXPECT_TRUE(first.Has("prefs UserLevel 2")) << first.Dump();

    GameRun second = GameRun::Play("wait 0.5\ntap intro\nwait 3.5\ndump\n", Starter({"--prefs", prefs.path}));
    ASSERT_EQ(second.exitCode, 0) << second.Dump();
    EXPECT_TRUE(second.Kinds("event OnAccept").empty()) << second.Dump();
    EXPECT_TRUE(second.Has("event OnLevelLoaded 2")) << second.Dump();
}

TEST(Game, PlayTestKeysChangeLevel) {
    GameRun run = GameRun::Play(kToBoard + "key K\nwait 0.2\ndump\nkey J\nwait 0.2\ndump\n",
                                Starter({"--playtest"}));
    ASSERT_EQ(run.exitCode, 0) << run.Dump();
    EXPECT_TRUE(run.InOrder({"event OnLevelLoaded 1", "event OnLevelRestart", "event OnLevelLoaded 2",
                             "dump level=2 turn=0 gameplay=True selected=-", "event OnLevelLoaded 1"}))
        << run.Dump();
}

struct BadRun {
    const char* name;
    std::string script;
    std::vector<std::string> args;
    std::string errorPart;
};

void PrintTo(const BadRun& c, std::ostream* os) { *os << c.name; }

class BadInput : public ::testing::TestWithParam<BadRun> {};

TEST_P(BadInput, EndsWithAnErrorLineAndAFailingExit) {
    const BadRun& c = GetParam();
    GameRun run = GameRun::Play(c.script, c.args);
    EXPECT_NE(run.exitCode, 0) << run.Dump();
    bool found = false;
    for (const auto& line : run.Kinds("error"))
        if (line.find(c.errorPart) != std::string::npos) found = true;
    EXPECT_TRUE(found) << "no error line with '" << c.errorPart << "'\n" << run.Dump();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadInput,
    ::testing::Values(
        BadRun{"UnknownCommand", "wait 1\njump 3\n", Starter(), "line 2"},
        BadRun{"UnknownControl", "tap hud.nothing\n", Starter(), "hud.nothing"},
        BadRun{"MissingLevelFile", "wait 1\n", {"--levels", "/nonexistent/levels.json"}, "levels.json"},
        BadRun{"BrokenLevelFile", "wait 1\n",
               {"--levels", std::string(KINGSWAY_SOURCE_DIR) + "/assets/levels_test/bad_direction_case.json"},
               "direction"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
