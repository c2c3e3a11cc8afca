#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameRun.h"

namespace {

// One level won by a rook stepping onto a trigger: its slide closes the king's route.
const std::string kLevel =
    std::string(KINGSWAY_SOURCE_DIR) + "/tests/e2e/level_files/winning_slide.json";

TEST(PlayTestUndo, UndoAndRedoDuringTheWinningSlideStillWinTheLevelOnce) {
    // Z and X together inside the slide, and X only after the slide's own check has seen
    // the undone board.
    for (const std::string between : {"", "frames 10\n"}) {
        SCOPED_TRACE("between Z and X: " + between);
        GameRun run = GameRun::Play(
            "wait 0.5\ntap intro\nwait 2.2\ntap consent.accept\nwait 1.5\n"
            "click 0 3\nwait 0.2\nclick 2 3\nframes 10\nkey Z\n" +
                between + "key X\nwait 4\ndump\n",
            {"--playtest", "--levels", kLevel});
        EXPECT_EQ(run.Kinds("walk"), std::vector<std::string>{"walk (2.0, 0.0)"}) << run.Dump();
        EXPECT_EQ(run.Kinds("event OnLevelEnd"),
                  std::vector<std::string>{"event OnLevelEnd ZVB1.1 True 1"})
            << run.Dump();
    }
}

// Z during the king's walk takes nothing back: the level ends with the move that won it.
TEST(PlayTestUndo, UndoWaitsOutTheKingsWalk) {
    GameRun run = GameRun::Play(
        "wait 0.5\ntap intro\nwait 2.2\ntap consent.accept\nwait 1.5\n"
        "click 1 0\nwait 0.2\nclick 1 1\nwait 0.6\nkey Z\nframes 1\ndump\nwait 3\n",
        {"--playtest", "--levels", kStarterLevels});
    EXPECT_TRUE(run.InOrder({"walk (2.0, 0.0)", "dump level=1 turn=1 gameplay=False selected=-",
                             "dump piece r (1.0, 1.0)", "event OnLevelEnd ZVB1.1 True 1"}))
        << run.Dump();
}

}  // namespace
