/*
 * Plays one script twice over a single preferences folder, so the second run finds the consent of
 * the first and its tap on the consent button has no target. That tap must pass silently, and the
 * game must still reach level 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameRun.h"

namespace {

TEST(ScriptTap, OnAControlThatIsGoneDoesNothingAsItWouldForAPlayer) {
    TempDir prefs;
    const std::vector<std::string> args = {
        "--prefs", prefs.path, "--levels",
        std::string(KINGSWAY_SOURCE_DIR) + "/assets/levels_test/starter.json"};
    const std::string script =
        "wait 0.5\ntap intro\nwait 2.2\ntap consent.accept\nwait 1.5\ndump\n";
    GameRun first = GameRun::Play(script, args);
    // If the first run stored nothing, the second would show the card again and test the wrong
    // case.
    ASSERT_TRUE(first.Has("prefs GDPR 1")) << first.Dump();
    // Consent is stored now: the second run has no consent card to tap.
    GameRun second = GameRun::Play(script, args);
    EXPECT_EQ(second.exitCode, 0) << second.Dump();
    EXPECT_TRUE(second.Kinds("error").empty()) << second.Dump();
    EXPECT_FALSE(second.Has("event OnAccept")) << second.Dump();
    EXPECT_TRUE(second.Has("dump level=1 turn=0 gameplay=True selected=-")) << second.Dump();
}

}  // namespace
