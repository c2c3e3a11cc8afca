#include "engine/loop/FrameLoop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/scene/Scene.h"

namespace {

// A platform on a clock the test moves: a wait passes its time at once (or until the event
// the test has queued for that moment), and a picture is shown only when the test says the
// scene looks new.
struct FakePlatform : FrameBackend {
    double now = 0.0;
    double inputAt = INFINITY;  // an event arrives then
    bool looksNew = true;       // the next Present has something to show
    bool refinable = false;
    std::vector<double> waits;
    int refines = 0;

    double Now() override { return now; }
    bool Poll(Input&) override {
        if (now < inputAt) return false;
        inputAt = INFINITY;
        return true;
    }
    bool Wait(double seconds) override {
        waits.push_back(seconds);
        const double until = now + seconds;
        if (inputAt <= until) {
            now = std::max(now, inputAt);
            return true;
        }
        if (!std::isinf(seconds)) now = until;
        return false;
    }
    bool CloseAsked() const override { return false; }
    Vec2 DrawableSize() const override { return {640.0f, 480.0f}; }
    bool Present(Scene&, FrameStats& stats) override {
        const bool shown = looksNew;
        looksNew = false;
        if (shown) {
            ++stats.drawn;
            ++stats.presented;
            refinable = true;
        }
        return shown;
    }
    bool CanRefine() const override { return refinable; }
    bool Refine(bool, FrameStats& stats) override {
        refinable = false;
        ++refines;
        ++stats.refined;
        return true;
    }
    bool SwapWaitsForRefresh() const override { return true; }  // no pacing sleeps here
};

TEST(FrameLoop, SleepsAtRestUntilTheNextTimerAndLetsTheIdleTimePassFirst) {
    FakePlatform platform;
    Scene scene;
    double firedAt = -1.0;
    scene.Tweens().DelayedCall(nullptr, 2.0f, [&] {
        firedAt = scene.Time();
    });
    FrameLoop loop(platform);
    FrameLoop::Options options;
    options.seconds = 3.0;
    loop.Start(scene, options);
    loop.Run();

    // A frame to show the scene, then sleeps: no frame ran while nothing was due, and the
    // timer fired in the one frame that let the idle time pass, on time.
    ASSERT_GE(platform.waits.size(), 1u);
    EXPECT_NEAR(firedAt, 2.0, 1.0 / 60.0 + 1e-6);
    EXPECT_EQ(loop.Stats().catchUps, 1u);
    EXPECT_LE(loop.Stats().frames, 4u);
    EXPECT_FALSE(loop.Running());
}

TEST(FrameLoop, RunsOneMoreFrameAfterATweenMovedBeforeItRests) {
    FakePlatform platform;
    Scene scene;
    float value = 0.0f;
    scene.Tweens().Value(nullptr, 0.0f, 1.0f, 0.05f, [&](float v) { value = v; });
    FrameLoop loop(platform);
    loop.Start(scene, {});
    // Driven a frame at a time, as a browser's frame callback would.
    int framesWhileMoving = 0;
    while (scene.Tweens().PendingCount() > 0 && framesWhileMoving < 100) {
        platform.now += 1.0 / 60.0;
        ASSERT_TRUE(loop.Step());
        ++framesWhileMoving;
    }
    EXPECT_FLOAT_EQ(value, 1.0f);
    const uint64_t atEnd = loop.Stats().frames;
    platform.now += 1.0 / 60.0;
    loop.Step();  // the tween worked in the last frame: one more
    EXPECT_EQ(loop.Stats().frames, atEnd + 1);
    for (int i = 0; i < 5; ++i) {
        platform.now += 1.0 / 60.0;
        EXPECT_TRUE(loop.Step());  // at rest: turns that do nothing, and return at once
    }
    EXPECT_EQ(loop.Stats().frames, atEnd + 1);
    EXPECT_TRUE(platform.waits.empty());  // Step never sleeps

    platform.inputAt = platform.now;  // a click: a frame again
    loop.Step();
    EXPECT_EQ(loop.Stats().frames, atEnd + 2);
}

TEST(FrameLoop, RefinesTheFrameAtRestOnceWhetherBlockingOrStepped) {
    for (const bool stepped : {false, true}) {
        SCOPED_TRACE(stepped ? "stepped" : "blocking");
        FakePlatform platform;
        Scene scene;
        FrameLoop loop(platform);
        FrameLoop::Options options;
        options.seconds = 2.0;
        loop.Start(scene, options);
        if (stepped) {
            for (int i = 0; i < 120 && loop.Step(); ++i) platform.now += 1.0 / 60.0;
        } else {
            loop.Run();
        }
        EXPECT_EQ(platform.refines, 1);
        EXPECT_EQ(loop.Stats().refined, 1u);
        EXPECT_EQ(loop.Stats().presented, 1u);
    }
}

TEST(FrameLoop, AContinuousRunStepsExactFramesUntilItsLimitOrItsCallbackEndsIt) {
    FakePlatform platform;
    Scene scene;
    FrameLoop loop(platform);
    FrameLoop::Options options;
    options.continuous = options.fixedStep = true;
    options.frames = 5;
    loop.Start(scene, options);
    loop.Run();
    EXPECT_EQ(loop.Stats().frames, 5u);
    EXPECT_NEAR(scene.Time(), 5.0 / 60.0, 1e-9);
    EXPECT_TRUE(platform.waits.empty());

    options.frames = 0;
    int calls = 0;
    loop.Start(scene, options, [&](float dt) {
        EXPECT_FLOAT_EQ(dt, 1.0f / 60.0f);
        return ++calls < 3;
    });
    loop.Run();
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(loop.Stats().frames, 7u);  // counted over both runs; the third call ran none
}

}  // namespace
