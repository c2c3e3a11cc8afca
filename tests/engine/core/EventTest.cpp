/*
 * Tests small engine pieces on their own: events with the handles that end a subscription, the
 * text form of values, and the log as a capture sees it. The text test fixes how vectors and
 * booleans print, and the log test relies on the same form for its arguments.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/TextForm.h"

namespace {

// The first handler drops the second mid-raise, so it is skipped. The third subscribes another,
// which must wait for a later raise.
TEST(Event, UnsubscribingInsideARaiseStopsLaterHandlers) {
    Event<int> e;
    std::vector<std::string> calls;
    Subscription second;
    auto first = e.Subscribe([&](int) {
        calls.push_back("first");
        second.Reset();
    });
    second = e.Subscribe([&](int) { calls.push_back("second"); });
    Subscription added;
    auto third = e.Subscribe([&](int) {
        calls.push_back("third");
        added = e.Subscribe([&](int) { calls.push_back("added"); });
    });
    e.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    calls.clear();
    // Without this, the handler added during the first raise would run in the second.
    added.Reset();
    e.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
}

TEST(Event, SubscriptionOutlivingItsEventIsHarmless) {
    Subscription sub;
    {
        Event<> e;
        sub = e.Subscribe([] {});
        EXPECT_TRUE(e.HasSubscribers());
    }
    sub.Reset();
    Event<> none;
    none.Raise();
    EXPECT_FALSE(none.HasSubscribers());
}

TEST(TextForm, VectorsBooleansListsAndPlaceholders) {
    EXPECT_EQ(text::ToText(Vec2(2, -3)), "(2.0, -3.0)");
    // -0.01 rounds to zero and loses its minus sign; 0.25, an exact tie, prints as 0.2.
    EXPECT_EQ(text::ToText(Vec2(-0.01f, 0.25f)), "(0.0, 0.2)");
    EXPECT_EQ(text::ToText(true), "True");
    EXPECT_EQ(text::ToText(std::vector<int>{1, 2}), "[1, 2]");
    EXPECT_EQ(text::Format("Piece can move from {0} to {1}? {2}", Vec2(1, 2), Vec2(3, 4), false),
              "Piece can move from (1.0, 2.0) to (3.0, 4.0)? False");
}

TEST(Log, CaptureSeesFormattedLines) {
    Log::SetConsoleEnabled(false);
    LogCapture capture;
    Log::Info("Moving tiles in direction: {0}", Vec2(0, 2));
    Log::Error("No rule was found for T");
    EXPECT_EQ(capture.Infos(), (std::vector<std::string>{"Moving tiles in direction: (0.0, 2.0)"}));
    EXPECT_EQ(capture.Errors(), (std::vector<std::string>{"No rule was found for T"}));
    Log::SetConsoleEnabled(true);
}

}  // namespace
