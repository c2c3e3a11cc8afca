/*
 * Checks when tweens, timers and sequences run, in what order they end, and what their handles can
 * still do afterwards. Most tests start something on a scene's scheduler, move the clock with
 * Advance or a single Frame, and compare the recorded values or times. The last test drives a
 * scheduler of its own, without a scene, so that each Advance is exactly one step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace {

TEST(Tween, TimersDueInTheSameFrameCompleteInStartOrder) {
    Scene scene;
    std::vector<int> order;
    // Different durations that land in the same frame; started 2, 1, 3.
    scene.Tweens().DelayedCall(nullptr, 0.30f, [&] { order.push_back(2); });
    scene.Tweens().Value(nullptr, 0.0f, 1.0f, 0.29f, [](float) {}).OnComplete([&] {
        order.push_back(1);
    });
    scene.Tweens().DelayedCall(nullptr, 0.295f, [&] { order.push_back(3); });
    scene.Advance(0.25);
    EXPECT_TRUE(order.empty());
    // This frame takes the clock from 0.25 to 0.30 s, where all three are due at once. Ordering
    // them by due time would give 1, 3, 2 instead.
    scene.Frame(1.0 / 20);
    EXPECT_EQ(order, (std::vector<int>{2, 1, 3}));
}

TEST(Tween, DueTimesAreNotLostToFrameRounding) {
    Scene scene;
    double firedAt = -1;
    scene.Tweens().DelayedCall(nullptr, 1.5f, [&] { firedAt = scene.Time(); });
    scene.Advance(1.5);
    // The tolerance is far smaller than a frame, so a timer that slips into the next frame through
    // summed rounding errors fails here.
    EXPECT_NEAR(firedAt, 1.5, 1e-9);
}

TEST(Tween, KillingStopsItAndKillingAFinishedHandleDoesNothing) {
    Scene scene;
    int done = 0;
    float value = 0;
    auto h = scene.Tweens().Value(nullptr, 0.0f, 10.0f, 1.0f, [&](float v) { value = v; });
    h.OnComplete([&] { ++done; });
    scene.Advance(0.5);
    EXPECT_TRUE(h.IsPending());
    h.Kill();
    EXPECT_FALSE(h.IsPending());
    const float stopped = value;
    scene.Advance(1.0);
    // Killing leaves the value where it was, neither at its start nor at its end, and drops the
    // completion action.
    EXPECT_EQ(value, stopped);
    EXPECT_EQ(done, 0);

    auto finished = scene.Tweens().DelayedCall(nullptr, 0.1f, [&] { ++done; });
    scene.Advance(0.2);
    EXPECT_EQ(done, 1);
    // A handle may outlive its tween: killing it after the end, even twice, neither fails nor runs
    // the action again.
    finished.Kill();
    finished.Kill();
    EXPECT_FALSE(finished.IsPending());
    EXPECT_EQ(done, 1);
}

TEST(Tween, CompletingEndsItNowWithItsEndValueAndItsActionOnce) {
    Scene scene;
    int done = 0;
    float value = 0;
    auto h = scene.Tweens().Value(nullptr, 0.0f, 10.0f, 1.0f, [&](float v) { value = v; });
    h.OnComplete([&] { ++done; });
    scene.Advance(0.25);
    // Jumps from a quarter of the way straight to 10 and runs the action within this call; the
    // second Complete finds nothing left to end.
    h.Complete();
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(h.IsPending());
    h.Complete();
    scene.Advance(1.0);
    EXPECT_EQ(done, 1);
    // Before its first frame too: the end value, not a start never read.
    auto fresh = scene.Tweens().Value(nullptr, 4.0f, 2.0f, 1.0f, [&](float v) { value = v; });
    fresh.Complete();
    EXPECT_EQ(value, 2.0f);
}

TEST(Tween, StartValueIsReadWhenTheDelayEnds) {
    Scene scene;
    auto& obj = scene.CreateObject("o");
    scene.Tweens().MoveLocal(obj, {10, 0, 0}, 1.0f).SetDelay(0.5f);
    scene.Advance(0.25);
    // Still inside the 0.5 s delay, so the move starts from 4. After 1 s in total half of the move
    // is done: 4 + (10 - 4) / 2 = 7. A start read at creation would give 5.
    obj.SetLocalPosition({4, 0, 0});
    scene.Advance(0.75);  // halfway through the move
    EXPECT_NEAR(obj.LocalPosition().x, 7.0f, 1e-4);
    scene.Advance(1.0);
    EXPECT_EQ(obj.LocalPosition().x, 10.0f);
}

TEST(Tween, EasesHitTheirEndsAndShapes) {
    for (Ease e : {Ease::Linear, Ease::OutQuart, Ease::InOutQuart, Ease::OutBack, Ease::InBack}) {
        EXPECT_NEAR(Evaluate(e, 0.0f), 0.0f, 1e-6);
        EXPECT_NEAR(Evaluate(e, 1.0f), 1.0f, 1e-6);
    }
    EXPECT_NEAR(Evaluate(Ease::InOutQuart, 0.5f), 0.5f, 1e-6);
    // An out-quartic curve gives 1 - 0.5^4 = 0.9375 here.
    EXPECT_GT(Evaluate(Ease::OutQuart, 0.5f), 0.9f);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);  // overshoots
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.0f);   // pulls back first
}

TEST(Tween, SequenceRunsStepsAtTheirRunningTimes) {
    Scene scene;
    std::vector<std::pair<std::string, double>> log;
    scene.Tweens()
        .Sequence(nullptr)
        .AppendInterval(0.5f)
        .AppendInterval(1.0f)
        .AppendCallback([&] {
            log.push_back({"jump1", scene.Time()});
        })
        .AppendInterval(1.0f)
        .AppendCallback([&] {
            log.push_back({"jump2", scene.Time()});
        })
        .Append(0.5f,
                [&](float t) {
                    // The step is called with its progress as it runs, so only the call that
                    // reaches exactly 1 is logged.
                    if (t == 1.0f) log.push_back({"slid", scene.Time()});
                })
        .AppendCallback([&] {
            log.push_back({"end", scene.Time()});
        })
        .Start();
    scene.Advance(4.0);
    ASSERT_EQ(log.size(), 4u);
    // The lengths add up: 0.5 + 1 = 1.5, then 2.5, then 3.0 after the slide. The last callback
    // takes no time of its own and shares 3.0 with the end of the slide, in the order appended.
    EXPECT_NEAR(log[0].second, 1.5, 1e-9);
    EXPECT_NEAR(log[1].second, 2.5, 1e-9);
    EXPECT_NEAR(log[2].second, 3.0, 1e-9);
    EXPECT_EQ(log[3].first, "end");
    EXPECT_NEAR(log[3].second, 3.0, 1e-9);
}

TEST(Tween, NextDueReportsIdleWaits) {
    Scene scene;
    EXPECT_TRUE(std::isinf(scene.Tweens().SecondsUntilNextDue()));
    scene.Tweens().DelayedCall(nullptr, 2.0f, [] {});
    EXPECT_NEAR(scene.Tweens().SecondsUntilNextDue(), 2.0, 1e-6);
    scene.Tweens().Value(nullptr, 0.0f, 1.0f, 1.0f, [](float) {});
    // A running value needs every frame, so it outweighs the timer that could wait for 2 s.
    EXPECT_EQ(scene.Tweens().SecondsUntilNextDue(), 0.0);
}

// A sleeping frame loop relies on this: the frame in which something ends is followed by
// one more, and a timer that only waits asks for none.
TEST(Tween, ReportsTheFramesInWhichSomethingRanOrEnded) {
    TweenScheduler tweens;
    const double frame = 1.0 / 60.0;
    tweens.DelayedCall(nullptr, 0.1f, [] {});
    tweens.Sequence(nullptr).AppendInterval(0.2f).AppendCallback([] {}).Start();
    std::vector<int> worked;
    for (int i = 0; i < 15; ++i) {
        tweens.Advance(frame);
        if (tweens.WorkedInLastAdvance()) worked.push_back(i);
    }
    // The timer ends in frame 6 (0.1 s), the sequence's callback in frame 12 (0.2 s).
    EXPECT_EQ(worked, (std::vector<int>{5, 11}));

    // Lasts exactly two frames: the first runs it, the second ends it, and both count as work,
    // while the third has nothing left to do.
    tweens.Value(nullptr, 0.0f, 1.0f, 2.0f * static_cast<float>(frame), [](float) {});
    tweens.Advance(frame);
    EXPECT_TRUE(tweens.WorkedInLastAdvance());
    tweens.Advance(frame);
    EXPECT_TRUE(tweens.WorkedInLastAdvance());
    tweens.Advance(frame);
    EXPECT_FALSE(tweens.WorkedInLastAdvance());
}

}  // namespace
