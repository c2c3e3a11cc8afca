#include "play/PuzzleMode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "engine/loop/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace {

// A window's loop with no input at all: a wait passes its time on the loop's clock and a
// little of the real one, so a worker thread gets on while the game rests.
struct RestingPlatform : FrameBackend {
    double now = 0.0;
    double Now() override { return now; }
    bool Poll(Input&) override { return false; }
    bool Wait(double seconds) override {
        const double real = std::min(seconds, 0.02);
        std::this_thread::sleep_for(std::chrono::duration<double>(real));
        now += std::isinf(seconds) ? real : seconds;
        return false;
    }
    bool CloseAsked() const override { return false; }
    Vec2 DrawableSize() const override { return {640.0f, 480.0f}; }
    bool Present(Scene&, FrameStats&) override { return false; }
    bool CanRefine() const override { return false; }
    bool Refine(bool, FrameStats&) override { return false; }
    bool SwapWaitsForRefresh() const override { return true; }
};

}  // namespace

// A puzzle made on the worker reaches the game with nobody touching it: the resting loop
// still runs a frame now and then to take it (and to show the progress line meanwhile).
TEST(PuzzleMode, APuzzleMadeOffTheFrameArrivesWithoutInput) {
    Scene scene;
    PuzzleMode* mode = scene.CreateObject("Puzzles").AddComponent<PuzzleMode>();
    std::vector<std::string> lines;
    auto sub = mode->OnPuzzleLine.Subscribe([&](const std::string& l) { lines.push_back(l); });
    RestingPlatform platform;
    FrameLoop loop(platform);
    FrameLoop::Options options;
    options.seconds = 600.0;  // on the loop's clock; a real minute at most
    bool asked = false;
    loop.Start(scene, options, [&](float) {
        if (!asked) {
            asked = true;
            mode->New(PuzzleGenerator::Difficulty::Easy);
        }
        return mode->Generating();
    });
    loop.Run();
    EXPECT_FALSE(mode->Generating()) << "the puzzle waited for input";
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().rfind("making new easy", 0), 0u) << lines.front();
}
