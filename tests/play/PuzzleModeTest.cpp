#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "play/GameSceneFixture.h"
#include "play/PuzzleMode.h"

namespace {

class PuzzleModeTest : public GameSceneFixture {};

// A window's frame loop sleeps while nothing on screen moves. A puzzle made on the worker
// must keep it waking (a timer due soon or just fired), or the progress line never shows and the made
// puzzle waits for the player to move the mouse.
TEST_F(PuzzleModeTest, WhileAPuzzleIsMadeATimerKeepsTheSleepingLoopLooking) {
    Build(R"({"levels": [{"id": 1, "board": "kxt\n.r."}]})");
    Load(1);
    game().gameplayEnabled = true;
    Advance(2.0);  // whatever the load set moving has come to rest
    PuzzleMode* mode = PuzzleMode::Instance;
    ASSERT_NE(mode, nullptr);
    mode->New(PuzzleGenerator::Difficulty::Medium);
    ASSERT_TRUE(mode->Generating());
    int looked = 0;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (mode->Generating() && std::chrono::steady_clock::now() < giveUp) {
        Advance(0.1);  // a few frames: what the job set moving comes to rest soon
        if (!mode->Generating()) break;
        ++looked;
        // The loop's rule: it sleeps after a frame where no tween worked, until the next due.
        const bool awake = scene().Tweens().WorkedInLastAdvance() ||
                           (scene().Tweens().PendingCount() > 0 &&
                            scene().Tweens().SecondsUntilNextDue() <= 0.1);
        EXPECT_TRUE(awake) << "the loop would sleep after " << looked << " turns";
        if (HasFailure()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(mode->Generating());
    EXPECT_GT(looked, 0) << "the puzzle was made before a frame could look";
}

}  // namespace
