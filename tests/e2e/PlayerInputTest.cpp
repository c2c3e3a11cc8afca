// Drag to move and the game controller, through the real game and its script.
#include <gtest/gtest.h>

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

}  // namespace
