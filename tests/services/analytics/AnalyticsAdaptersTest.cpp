/*
 * Sends the same events through three analytics adapters and compares the text each leaves in the
 * service journal. The engine form carries the data as JSON, the game events form joins the values
 * with colons and puts movements last as a decimal, and the cloud form lists key=value pairs. A
 * separate test covers the event data's own rule, that keys keep their insertion order, which the
 * expected texts rely on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/ServiceJournal.h"
#include "services/analytics/QM_CloudAnalyticsAdapter.h"
#include "services/analytics/QM_EngineAnalyticsAdapter.h"
#include "services/analytics/QM_GameEventsAnalyticsAdapter.h"

using namespace Quillmoor;
using namespace Quillmoor::Analytics;

namespace {

// What the services record, as the trace shows it.
struct Records {
    // The callback holds this object's address, so a Records must stay where it was built while
    // subscribed.
    Records() {
        sub = ServiceJournal::OnRecord().Subscribe(
            [this](const std::string& kind, const std::string& details) {
                lines.push_back(kind + " " + details);
            });
    }
    std::vector<std::string> lines;
    // Members are destroyed in reverse order, so the subscription goes before the list its
    // callback writes to.
    Subscription sub;
};

// The three expected texts leave out the "analytics engine " style of prefix, which the loop adds.
// The data is optional so that a missing map and an empty one can be told apart on the way in.
struct Case {
    std::string name;
    std::optional<AnalyticsEventData> data;
    std::string engine, gameEvents, cloud;
};

TEST(AnalyticsAdapters, EachServiceGetsItsOwnForm) {
    const std::vector<Case> cases = {
        {"level_end",
         AnalyticsEventData{{"level_id", std::string("ZVB1.7")}, {"win", true}, {"movements", 12}},
         R"(level_end {"level_id":"ZVB1.7","win":true,"movements":12})",
         "level_end:ZVB1.7:True 12.0", "level_end level_id=ZVB1.7 win=True movements=12"},
        {"level_end",
         AnalyticsEventData{{"level_id", std::string("ZVB1.3")}, {"win", false}, {"movements", 0}},
         R"(level_end {"level_id":"ZVB1.3","win":false,"movements":0})",
         "level_end:ZVB1.3:False 0.0", "level_end level_id=ZVB1.3 win=False movements=0"},
        // "movements" is pulled out wherever it stands; alone, it leaves the bare name.
        {"moves", AnalyticsEventData{{"movements", 3}, {"view_name", std::string("Menu")}},
         R"(moves {"movements":3,"view_name":"Menu"})", "moves:Menu 3.0",
         "moves movements=3 view_name=Menu"},
        {"moves", AnalyticsEventData{{"movements", 5}}, R"(moves {"movements":5})", "moves 5.0",
         "moves movements=5"},
        {"menu_view", AnalyticsEventData{{"view_name", std::string("LevelSelector")}},
         R"(menu_view {"view_name":"LevelSelector"})", "menu_view:LevelSelector",
         "menu_view view_name=LevelSelector"},
        // No map at all, and an empty one.
        {"loading_end", std::nullopt, "loading_end -", "loading_end", "loading_end"},
        {"empty", AnalyticsEventData{}, "empty -", "empty", "empty"},
    };
    QM_EngineAnalyticsAdapter engine;
    QM_GameEventsAnalyticsAdapter gameEvents;
    QM_CloudAnalyticsAdapter cloud;
    for (const Case& c : cases) {
        // A new Records for each case starts with an empty list, while the adapters are reused and
        // so must carry nothing over. The order of the three sends fixes the order of the expected
        // lines.
        Records records;
        engine.SendCustomEvent(c.name, c.data);
        gameEvents.SendCustomEvent(c.name, c.data);
        cloud.SendCustomEvent(c.name, c.data);
        EXPECT_EQ(records.lines, (std::vector<std::string>{"analytics engine " + c.engine,
                                                           "analytics gameevents " + c.gameEvents,
                                                           "analytics cloud " + c.cloud}))
            << c.engine;
    }
}

TEST(AnalyticsEventData, KeepsInsertionOrderAndAKeysPlace) {
    AnalyticsEventData data{{"b", 1}, {"a", true}};
    data.Add("b", std::string("x"));  // replaced in place
    data.Add("c", 3);
    std::vector<std::string> keys;
    for (const auto& [key, value] : data) keys.push_back(key + "=" + ToText(value));
    EXPECT_EQ(keys, (std::vector<std::string>{"b=x", "a=True", "c=3"}));
    EXPECT_TRUE(data.Remove("a"));
    // Removing a key that is gone returns false and changes nothing: b and c remain, hence the
    // size of 2.
    EXPECT_FALSE(data.Remove("a"));
    EXPECT_EQ(data.Size(), 2u);
}

}  // namespace
