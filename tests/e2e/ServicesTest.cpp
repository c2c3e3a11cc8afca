#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "GameRun.h"

namespace fs = std::filesystem;

namespace {

const std::string kAssets = std::string(KINGSWAY_SOURCE_DIR) + "/assets";
// Levels 1-6 and 8 are won by moving the rook down; level 7 takes shuttling.
const std::string kLevels = kAssets + "/levels_test/services.json";

const std::string kToBoard = ToBoard("1.5");

const std::string kWinQuickLevel =
    "click 1 0\n"
    "wait 0.2\n"
    "click 1 1\n"
    "wait 4\n";

void WritePrefs(const TempDir& dir, const std::string& ints, const std::string& strings = "") {
    std::ofstream(dir.path + "/prefs.json")
        << "{\"floats\": {}, \"ints\": {" << ints << "}, \"strings\": {" << strings << "}}";
}

std::vector<std::string> ReadLines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

size_t IndexOf(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

size_t Count(const std::vector<std::string>& lines, const std::string& prefix) {
    return static_cast<size_t>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

// Level 7 won in 12 moves: a rook shuttles eleven times, then the blocker steps aside.
std::string PlayLevel7In12Moves() {
    std::string script;
    for (int i = 0; i < 11; ++i)
        script += i % 2 == 0 ? "click 3 2\nwait 0.2\nclick 3 1\nwait 0.3\n"
                             : "click 3 1\nwait 0.2\nclick 3 2\nwait 0.3\n";
    return script + "click 0 1\nwait 0.2\nclick 0 2\nwait 9\n";  // the king walks four steps
}

}  // namespace

// Consent and progress from an earlier run: level 7, won in 12 moves, reaches every
// service in its own form, and in the services' files.
TEST(Services, TheWorkedExampleReachesEachServiceInItsForm) {
    TempDir prefs;
    WritePrefs(prefs, "\"GDPR\": 1, \"UserLevel\": 7", "\"IDFA\": \"1\"");
    GameRun run = GameRun::Play("wait 0.5\ntap intro\nwait 3.5\n" + PlayLevel7In12Moves(),
                                {"--levels", kLevels, "--prefs", prefs.path});
    ASSERT_EQ(run.exitCode, 0) << run.Dump();
    EXPECT_TRUE(run.InOrder({
        "event OnLevelEnd ZVB1.7 True 12",
        "analytics engine level_end {\"level_id\":\"ZVB1.7\",\"win\":true,\"movements\":12}",
        "analytics gameevents level_end:ZVB1.7:True 12.0",
        "analytics cloud level_end level_id=ZVB1.7 win=True movements=12",
        "analytics publisher level_complete 7 1",
        "analytics engine level_started {\"level_id\":\"ZVB1.8\"}",
        "analytics gameevents level_started:ZVB1.8",
        "analytics cloud level_started level_id=ZVB1.8",
        "analytics publisher level_start 8 1",
    })) << run.Dump();

    const auto lines = run.Unstamped();
    // Launch: each service's "loading_end" before any level event.
    const size_t firstLevel = IndexOf(lines, "event OnLevelStart ZVB1.7");
    ASSERT_LT(firstLevel, lines.size()) << run.Dump();
    for (const char* line : {"analytics engine loading_end -", "analytics gameevents loading_end",
                             "analytics cloud loading_end", "analytics publisher start",
                             "analytics attribution start production"})
        EXPECT_LT(IndexOf(lines, line), firstLevel) << line << "\n" << run.Dump();
    // Consent came from an earlier run: never reported, and ads start at once.
    EXPECT_EQ(Count(lines, "analytics engine gdpr_accepted"), 0u) << run.Dump();
    EXPECT_LT(IndexOf(lines, "ad banner.load npa=1"), firstLevel) << run.Dump();

    const fs::path folder = fs::path(prefs.path) / "analytics";
    const auto engine = ReadLines(folder / "engine.jsonl");
    ASSERT_FALSE(engine.empty());
    EXPECT_EQ(engine.front(), "{\"event\":\"loading_end\"}");
    EXPECT_NE(std::find(engine.begin(), engine.end(),
                        "{\"event\":\"level_end\",\"parameters\":{\"level_id\":\"ZVB1.7\",\"win\":"
                        "true,\"movements\":12}}"),
              engine.end());
    const auto gameEvents = ReadLines(folder / "gameevents.jsonl");
    EXPECT_NE(std::find(gameEvents.begin(), gameEvents.end(),
                        "{\"id\":\"level_end:ZVB1.7:True\",\"value\":12.0}"),
              gameEvents.end());
    const auto cloud = ReadLines(folder / "cloud.jsonl");
    EXPECT_NE(std::find(cloud.begin(), cloud.end(),
                        "{\"event\":\"level_end\",\"parameters\":[{\"name\":\"level_id\",\"value\":"
                        "\"ZVB1.7\"},{\"name\":\"win\",\"value\":\"True\"},{\"name\":\"movements\","
                        "\"value\":\"12\"}]}"),
              cloud.end());
}

// A fresh run: nothing ad-related until the player accepts, then the banner in the same
// run; the acceptance is reported once per service; a restart ends the level without
// starting it again.
TEST(Services, ConsentStartsAdsAndARestartIsNoLevelStart) {
    GameRun run =
        GameRun::Play(kToBoard + "wait 1\ntap hud.restart\nwait 2\n", {"--levels", kLevels});
    ASSERT_EQ(run.exitCode, 0) << run.Dump();
    const auto lines = run.Unstamped();
    const size_t accept = IndexOf(lines, "event OnAccept");
    ASSERT_LT(accept, lines.size()) << run.Dump();
    for (size_t i = 0; i < accept; ++i)
        EXPECT_TRUE(lines[i].rfind("ad ", 0) != 0 || lines[i] == "ad mediation.init")
            << lines[i] << "\n"
            << run.Dump();
    EXPECT_TRUE(run.InOrder({"event OnAccept", "analytics engine gdpr_accepted -",
                             "analytics gameevents gdpr_accepted", "analytics cloud gdpr_accepted",
                             "ad init", "ad ready", "ad banner.load npa=", "ad banner.show",
                             "ad banner.loaded"}))
        << run.Dump();
    EXPECT_EQ(Count(lines, "analytics cloud gdpr_accepted"), 1u) << run.Dump();

    EXPECT_TRUE(run.InOrder({
        "analytics engine level_started {\"level_id\":\"ZVB1.1\"}",
        "event OnLevelEnd ZVB1.1 False 0",
        "analytics engine level_end {\"level_id\":\"ZVB1.1\",\"win\":false,\"movements\":0}",
        "analytics gameevents level_end:ZVB1.1:False 0.0",
        "analytics cloud level_end level_id=ZVB1.1 win=False movements=0",
        "analytics publisher level_restart 1 1",
        "event OnLevelLoaded 1",
    })) << run.Dump();
    EXPECT_EQ(Count(lines, "analytics engine level_started"), 1u) << run.Dump();
    EXPECT_EQ(Count(lines, "analytics publisher level_start"), 1u) << run.Dump();
}

// From a fresh run: four wins show nothing, the next level's start preloads, and the
// loading screen after the fifth win ends in the interstitial; a restart on the way does
// not count.
TEST(Services, TheInterstitialFollowsTheFifthWin) {
    std::string script = kToBoard + kWinQuickLevel +
                         "tap hud.restart\nwait 2\n"  // level 2 restarted first
                         + kWinQuickLevel + kWinQuickLevel + kWinQuickLevel;
    // Under the open interstitial neither a click nor a key reaches the board, and no menu
    // opens.
    script += kWinQuickLevel +
              "wait 1\nclick 1 0\nkey R\nkey H\nkey L\nwait 0.5\ndump\ntap ad.close\nwait 0.5\n"
              "dump\n";
    GameRun run = GameRun::Play(script, {"--levels", kLevels});
    ASSERT_EQ(run.exitCode, 0) << run.Dump();
    const auto lines = run.Unstamped();
    EXPECT_EQ(Count(lines, "event OnLevelEnd ZVB1.2 False"), 1u) << run.Dump();
    EXPECT_EQ(Count(lines, "ad interstitial.load npa"), 1u) << run.Dump();
    EXPECT_EQ(Count(lines, "ad interstitial.show"), 1u) << run.Dump();
    // Nothing before level 5 starts with four wins behind it.
    EXPECT_LT(IndexOf(lines, "event OnLevelStart ZVB1.5"),
              IndexOf(lines, "ad interstitial.load npa="))
        << run.Dump();
    EXPECT_TRUE(run.InOrder({
        "event OnLevelEnd ZVB1.4 True 1",
        "event OnLevelStart ZVB1.5",
        "ad interstitial.load npa=",
        "ad interstitial.loaded",
        "event OnLevelEnd ZVB1.5 True 1",
        "event OnLevelStart ZVB1.6",
        "event OnLoadingAnimationEnd",
        "ad interstitial.show",
        "ad interstitial.opened",
        "ad interstitial.closed",
    })) << run.Dump();
    EXPECT_TRUE(run.InOrder({"dump level=6 turn=0 gameplay=True selected=-", "dump input shut",
                             "dump panels interstitial", "ad interstitial.closed",
                             "dump level=6 turn=0 gameplay=True selected=-", "dump input open",
                             "dump panels -"}))
        << run.Dump();
    EXPECT_EQ(Count(lines, "event OnSelect"), 10u) << "two per won level, none under the ad";
    EXPECT_EQ(Count(lines, "event OnLevelEnd ZVB1.6"), 0u) << run.Dump();
    EXPECT_EQ(Count(lines, "event OnMenuView LevelSelector"), 0u) << run.Dump();
    // The show comes at the end of the loading screen's fade-in, not mid-level.
    EXPECT_DOUBLE_EQ(run.TimeOf("ad interstitial.show"),
                     run.TimeOf("event OnLoadingAnimationEnd", 5))
        << run.Dump();
}

// A link each: a click on the plain text between the consent panel's two links opens
// nothing, and each link opens its own address.
TEST(Services, EachConsentLinkOpensItsOwnAddress) {
    const std::string toConsent = "wait 0.5\ntap intro\nwait 2.2\n";
    GameRun first = GameRun::Play(toConsent + "dump\n");
    ASSERT_EQ(first.exitCode, 0) << first.Dump();
    const auto links = first.Kinds("link");
    ASSERT_EQ(links.size(), 2u) << first.Dump();
    struct Link {
        std::string id;
        int x, y;
    };
    std::vector<Link> at;
    for (const auto& line : links) {
        std::istringstream in(line.substr(5));
        Link l;
        in >> l.id >> l.x >> l.y;
        at.push_back(l);
    }
    ASSERT_EQ(at[0].y, at[1].y) << "the test expects both links on one line";
    auto point = [](int x, int y) {
        return "point " + std::to_string(x) + " " + std::to_string(y) + "\nwait 0.1\n";
    };
    GameRun run = GameRun::Play(toConsent + point((at[0].x + at[1].x) / 2, at[0].y) + "dump\n" +
                                point(at[1].x, at[1].y) + point(at[0].x, at[0].y));
    ASSERT_EQ(run.exitCode, 0) << run.Dump();
    EXPECT_EQ(run.Kinds("url"), (std::vector<std::string>{"url " + at[1].id, "url " + at[0].id}))
        << run.Dump();
    EXPECT_EQ(at[0].id, "https://quillmoor.example/kingsway/privacy");
    // Consent is still to be given: the clicks went to the links, not the button.
    EXPECT_EQ(run.Kinds("event OnAccept").size(), 0u) << run.Dump();
}

// A malformed build setting is one error line naming it; that service stays off and the
// game plays on.
TEST(Services, AMalformedSettingTurnsOnlyItsServiceOff) {
    TempDir assets;
    for (const auto& entry : fs::directory_iterator(kAssets))
        if (entry.path().filename() != "build.json")
            fs::create_symlink(entry.path(), fs::path(assets.path) / entry.path().filename());
    std::ifstream in(kAssets + "/build.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string settings = text.str();
    const std::string token = "\"kingsway0app\"";
    ASSERT_NE(settings.find(token), std::string::npos);
    settings.replace(settings.find(token), token.size(), "\"Not-A-Token\"");
    std::ofstream(fs::path(assets.path) / "build.json") << settings;

    GameRun run =
        GameRun::Play(kToBoard + kWinQuickLevel, {"--assets", assets.path, "--levels", kLevels});
    ASSERT_EQ(run.exitCode, 0) << run.Dump();
    const auto errors = run.Kinds("error");
    ASSERT_EQ(errors.size(), 1u) << run.Dump();
    EXPECT_NE(errors[0].find("\"attributionAppToken\""), std::string::npos) << errors[0];
    EXPECT_EQ(errors[0].find("Not-A-Token"), std::string::npos) << "the value is not echoed";
    EXPECT_TRUE(run.Kinds("analytics attribution").empty()) << run.Dump();
    EXPECT_TRUE(run.Has("analytics publisher level_complete 1 1")) << run.Dump();
    EXPECT_TRUE(run.Has("ad banner.show")) << run.Dump();
}

// Each opening of the settings menu and of the level selector is a menu view; picking the
// level already on the board starts nothing, picking another starts it.
TEST(Services, MenuViewsAndLevelPicksReachTheServices) {
    GameRun run = GameRun::Play(kToBoard +
                                    "tap hud.settings\nwait 0.4\ntap hud.settings\nwait 0.4\n"
                                    "tap hud.levels\nwait 0.4\ntap levels.3\nwait 2\n"
                                    "tap hud.levels\nwait 0.4\ntap levels.2\nwait 2\n",
                                {"--levels", kLevels, "--test-level", "3"});
    ASSERT_EQ(run.exitCode, 0) << run.Dump();
    EXPECT_TRUE(run.InOrder({
        "analytics engine menu_view {\"view_name\":\"Menu\"}",
        "analytics gameevents menu_view:Menu",
        "analytics cloud menu_view view_name=Menu",
        "analytics gameevents menu_view:LevelSelector",
        "event OnLevelLoaded 3",
        "analytics gameevents menu_view:LevelSelector",
        "event OnLevelLoaded 2",
        "analytics gameevents level_started:ZVB1.2",
        "analytics publisher level_start 2 1",
    })) << run.Dump();
    const auto lines = run.Unstamped();
    EXPECT_EQ(Count(lines, "analytics gameevents level_started:ZVB1.3"), 1u) << run.Dump();
    EXPECT_EQ(Count(lines, "analytics gameevents menu_view"), 3u) << run.Dump();
}
