// Drag to move and the game controller, through the real game and its script.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "GameRun.h"

namespace {

const std::string kAids = std::string(KINGSWAY_SOURCE_DIR) + "/tests/e2e/fixtures/aids.json";

TEST(Drag, MovesAPieceAndWinsAsClicksWould) {
    // Level 1 of the fixture: the bishop steps aside and the king walks.
    const std::string clicks = ToBoard() + "click 1 2\nclick 0 3\nwait 6\ndump\n";
    const std::string drag = ToBoard() + "drag 1 2 0 3\nwait 6\ndump\n";
    GameRun byClicks = GameRun::Play(clicks, {"--levels", kAids});
    GameRun byDrag = GameRun::Play(drag, {"--levels", kAids});
    ASSERT_EQ(byDrag.exitCode, 0) << byDrag.Dump();
    EXPECT_TRUE(byDrag.Has("event OnLevelEnd ZVB1.1 True 1")) << byDrag.Dump();
    for (const char* kind : {"event", "walk", "sound", "dump"})
        EXPECT_EQ(byDrag.Kinds(kind), byClicks.Kinds(kind)) << kind << "\n" << byDrag.Dump();
}

TEST(Pad, PlaysALevelAndReachesTheControls) {
    // The d-pad's first press shows the cursor on the bishop; A picks it up and places it.
    GameRun run = GameRun::Play(ToBoard() +
                                    "pad DPAD_LEFT\npad A\nwait 0.2\n"
                                    "pad DPAD_LEFT\npad DPAD_UP\npad A\nwait 0.4\ndump\n"
                                    "pad LEFTSHOULDER\nwait 0.3\ndump\n"
                                    "pad RIGHTSHOULDER\nwait 0.3\ndump\n"
                                    "pad X\nwait 0.3\n"
                                    // Down past the board's last row: the undo button below.
                                    "pad DPAD_DOWN\npad DPAD_DOWN\npad DPAD_DOWN\npad A\n"
                                    "wait 0.3\ndump\n"
                                    "pad Y\nwait 1\n"
                                    // Start opens the settings, B closes them, Start again.
                                    "pad START\nwait 0.5\npad B\nwait 0.5\npad START\nwait 0.5\n",
                                {"--levels", kAids});
    ASSERT_EQ(run.exitCode, 0) << run.Dump();
    EXPECT_TRUE(
        run.InOrder({"event OnSelect (1.0, 2.0)",
                     "event EndTurn (1.0, 2.0) (0.0, 1.0) [(1.0, 2.0), (0.0, 1.0)]",
                     "dump level=1 turn=1 gameplay=True selected=-",
                     "dump level=1 turn=0 gameplay=True selected=-",
                     "dump level=1 turn=1 gameplay=True selected=-",
                     "dump level=1 turn=0 gameplay=True selected=-", "event OnLevelRestart"}))
        << run.Dump();
    EXPECT_EQ(run.Kinds("hint").size(), 1u) << run.Dump();
    const auto events = run.Kinds("event");
    EXPECT_EQ(std::count(events.begin(), events.end(), "event OnMenuView Menu"), 2) << run.Dump();
}

TEST(Pad, TheKeysCardShowsThePadsButtonsWhileAPadIsInUse) {
    GameRun run = GameRun::Play(ToBoard() +
                                    "tap hud.settings\nwait 0.5\ntap features.toggle\nwait 0.5\n"
                                    "tap features.keyhelp\nwait 0.3\n"  // the card shows with it
                                    "texts\npad DPAD_LEFT\nwait 0.2\ntexts\n"
                                    "key LEFT\nwait 0.2\ntexts\n",
                                {"--levels", kAids});
    ASSERT_EQ(run.exitCode, 0) << run.Dump();
    std::vector<std::string> cards;
    for (const std::string& line : run.Kinds("text"))
        if (line.rfind("text keys_card_", 0) == 0 && line.find("left") != std::string::npos)
            cards.push_back(line.substr(0, line.find(' ', 5)));
    EXPECT_EQ(cards, (std::vector<std::string>{"text keys_card_left", "text keys_card_pad_left",
                                               "text keys_card_left"}))
        << run.Dump();
}

TEST(Pad, ScriptNamesEveryButtonAndRefusesOthers) {
    for (const char* button : {"A", "B", "X", "Y", "BACK", "START", "LEFTSHOULDER", "RIGHTSHOULDER",
                               "DPAD_UP", "DPAD_DOWN", "DPAD_LEFT", "DPAD_RIGHT"}) {
        GameRun run = GameRun::Play(std::string("pad ") + button + "\n", {"--levels", kAids});
        EXPECT_EQ(run.exitCode, 0) << button << "\n" << run.Dump();
    }
    GameRun bad = GameRun::Play("pad Z\n", {"--levels", kAids});
    EXPECT_NE(bad.exitCode, 0);
    EXPECT_FALSE(bad.Kinds("error").empty()) << bad.Dump();
}

}  // namespace

namespace {

const std::string kShippedLevels = std::string(KINGSWAY_SOURCE_DIR) + "/assets/levels.json";

std::string Repeat(const std::string& line, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += line;
    return out;
}

TEST(LevelSelectorKeys, TabReachesEveryUnlockedLevelScrollingItIntoView) {
    // The close button, My levels, Puzzles and New level first, then the levels in order:
    // the 44th Tab is level 40, far below the first screenful.
    GameRun run = GameRun::Play(ToBoard() + "key L\nwait 0.5\n" + Repeat("key TAB\n", 44) +
                                    "key RETURN\nwait 2\ndump\n",
                                {"--levels", kShippedLevels, "--test-level", "45"});
    ASSERT_EQ(run.exitCode, 0) << run.Dump();
    EXPECT_TRUE(run.Has("event OnLevelLoaded 40")) << run.Dump();
}

TEST(LevelSelectorKeys, ArrowsMoveThroughTheGridByRowsAndColumns) {
    // Level 1, seven rows down (36), four columns right (40); locked levels are passed by.
    // Five Tabs pass the close button, My levels, Puzzles and New level.
    GameRun run = GameRun::Play(ToBoard() + "key L\nwait 0.5\n" + Repeat("key TAB\n", 5) +
                                    Repeat("key DOWN\n", 7) + Repeat("key RIGHT\n", 4) +
                                    "key UP\nkey RETURN\nwait 2\ndump\n",
                                {"--levels", kShippedLevels, "--test-level", "40"});
    ASSERT_EQ(run.exitCode, 0) << run.Dump();
    EXPECT_TRUE(run.Has("event OnLevelLoaded 35")) << run.Dump();
}

}  // namespace

namespace {

// The rook is 1 and the bishop 2 in reading order; the bishop's move puts it first in that
// order, and it stays 2 all the same, through undo and redo too.
TEST(NumberKeys, APieceKeepsItsNumberForTheWholeLevel) {
    TempDir dir;
    const std::string levels = dir.path + "/levels.json";
    std::ofstream(levels) << R"({"levels": [{"id": 1, "board": "k.r\nb..\nxxx\n..t"}]})";
    GameRun run = GameRun::Play(ToBoard() +
                                    "click 0 1\nwait 0.2\nclick 1 0\nwait 0.5\n"
                                    "key 2\nwait 0.2\nkey 2\nwait 0.2\nkey 1\nwait 0.2\nkey 1\n"
                                    "wait 0.2\nkey CTRL+Z\nwait 0.5\nkey 2\nwait 0.2\nkey 2\n"
                                    "wait 0.2\nkey CTRL+Y\nwait 0.5\nkey 2\nwait 0.2\ndump\n",
                                {"--levels", levels});
    ASSERT_EQ(run.exitCode, 0) << run.Dump();
    EXPECT_TRUE(run.InOrder({"event EndTurn (0.0, 1.0) (1.0, 0.0) [(0.0, 1.0), (1.0, 0.0)]",
                             "event OnSelect (1.0, 0.0)", "event OnSelect (1.0, 0.0)",
                             "event OnSelect (2.0, 0.0)", "event OnSelect (2.0, 0.0)",
                             "event OnSelect (0.0, 1.0)", "event OnSelect (0.0, 1.0)",
                             "event OnSelect (1.0, 0.0)",
                             "dump level=1 turn=1 gameplay=True selected=(1.0, 0.0)"}))
        << run.Dump();
}

}  // namespace
