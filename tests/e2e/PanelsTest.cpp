// What lies on top of the board, played through the headless game: a menu opened over
// another sits above it, Esc closes the top one, and the board takes no input under a
// panel or an overlay.
#include <gtest/gtest.h>

#include <algorithm>

#include "GameRun.h"

namespace {

const std::string kToBoard = ToBoard("1.6");
// Level 1 of the starter file: the rook down one square opens the way.
const std::string kWin = "click 1 0\nwait 0.2\nclick 1 1\n";

struct Case {
    const char* name;
    std::string script;
    std::vector<std::string> inOrder;  // these lines, in this order
    std::vector<std::string> never;    // and none of these
};

class Panels : public ::testing::TestWithParam<Case> {};

TEST_P(Panels, PileUpAndKeepTheBoardShutBelowThem) {
    const Case& c = GetParam();
    GameRun run = GameRun::Play(c.script, {"--levels", kStarterLevels});
    ASSERT_EQ(run.exitCode, 0) << run.Dump();
    EXPECT_TRUE(run.InOrder(c.inOrder)) << run.Dump();
    const auto lines = run.Unstamped();
    for (const std::string& line : c.never)
        EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 0) << line << "\n" << run.Dump();
}

const Case kCases[] = {
    // Menus pile up: the language panel opened from the settings sits over them, L puts the
    // level selector over both, and Esc takes them off one at a time, top first.
    {"MenusOpenedOverMenusPileUpAndEscTakesTheTopOff",
     kToBoard + "tap hud.settings\nwait 0.3\ntap hud.language\nwait 0.3\nkey L\nwait 0.3\n"
                "dump\nkey ESCAPE\nwait 0.3\ndump\nkey ESCAPE\nwait 0.3\ndump\nkey ESCAPE\n"
                "wait 0.3\ndump\n",
     {"event OnMenuView LevelSelector", "dump input shut", "dump panels settings language levels",
      "dump input shut", "dump panels settings language", "dump input open",
      "dump panels settings", "dump panels -"},
     {"dump panels levels", "dump panels language"}},
    // The language panel's own close control goes back to the settings.
    {"TheLanguagePanelsCloseControlGoesBackToTheSettings",
     kToBoard + "tap hud.settings\nwait 0.3\ntap hud.language\nwait 0.3\ntap language.close\n"
                "wait 0.3\ndump\n",
     {"dump input open", "dump panels settings"},
     {"dump panels -"}},
    // L during the king's walk opens the level selector over the solved card; the board
    // stays shut under it and after it, and the next level comes when the walk has ended.
    {"LDuringTheWalkOpensTheSelectorAndTheBoardStaysShut",
     kToBoard + kWin +
         "wait 0.6\nkey L\nwait 0.2\ndump\nkey L\nwait 0.2\nclick 2 1\nwait 0.2\n"
         "click 0 1\nwait 0.2\ndump\nwait 3\n",
     {"event OnMenuView LevelSelector", "dump input shut", "dump panels solved levels",
      "dump input shut", "dump panels solved", "event OnLevelEnd ZVB1.1 True 1",
      "event OnLevelLoaded 2"},
     {"event OnSelect (2.0, 1.0)", "event OnSelect (0.0, 1.0)"}},
    // A level picked there loads once the walk has ended the level, and the win is kept.
    {"ALevelPickedDuringTheWalkLoadsWhenItHasEnded",
     kToBoard + kWin + "wait 0.6\nkey L\nwait 0.2\ntap levels.1\nwait 0.2\ndump\nwait 3\ndump\n",
     {"event LevelButton.OnClick 1", "dump level=1 turn=1 gameplay=False selected=-",
      "dump input shut", "prefs UserLevel 2", "event OnLevelEnd ZVB1.1 True 1",
      "event OnLevelLoaded 1", "dump level=1 turn=0 gameplay=True selected=-", "dump input open"},
     {"event OnLevelLoaded 2"}},
    // The card has gone but the king has not arrived: a level picked now is the one that
    // loads once the walk has ended the level, and the win is kept.
    {"APickAtTheWalksEndWinsOverTheNextLevel",
     kToBoard + kWin + "wait 1.78\nkey L\ntap levels.1\nwait 3\ndump\n",
     {"prefs Best.1 1", "prefs Stars.1 3", "event LevelButton.OnClick 1", "prefs UserLevel 2",
      "event OnLevelEnd ZVB1.1 True 1", "event OnLevelLoaded 1",
      "dump level=1 turn=0 gameplay=True selected=-", "dump input open", "dump progress 2"},
     {"event OnLevelLoaded 2"}},
    // The selector opened and closed there hands nothing back: the next level follows.
    {"TheSelectorClosedAtTheWalksEndLetsTheNextLevelCome",
     kToBoard + kWin + "wait 1.78\nkey L\nkey L\ndump\nwait 3\ndump\n",
     {"event OnMenuView LevelSelector", "dump level=1 turn=1 gameplay=False selected=-",
      "dump input shut", "event OnLevelEnd ZVB1.1 True 1", "event OnLevelLoaded 2",
      "dump level=2 turn=0 gameplay=True selected=-", "dump input open"},
     {}},
    // Nor do restart or undo act there, by key or by button.
    {"NoKeyOrButtonActsAtTheWalksEnd",
     kToBoard + kWin +
         "wait 1.78\nkey R\nkey CTRL+Z\ntap hud.undo\ntap hud.restart\ndump\nwait 3\n",
     {"dump level=1 turn=1 gameplay=False selected=-", "event OnLevelEnd ZVB1.1 True 1",
      "event OnLevelLoaded 2"},
     {"event OnLevelRestart", "hint (1.0, 0.0) (1.0, 1.0)", "event OnLevelEnd ZVB1.1 False 1"}},
    // On the title screen L opens nothing. Under the loading panel the press is kept: the
    // level selector opens once the board is there, which stays shut under it until it
    // closes.
    {"UnderTheLoadingPanelLOpensTheSelectorOnceTheBoardIsThere",
     "wait 0.5\nkey L\nwait 0.2\ndump\ntap intro\nwait 2.2\ntap consent.accept\nwait 0.2\n"
     "key L\nwait 0.1\ndump\nwait 2\ndump\nkey L\nwait 0.3\ndump\n",
     {"dump panels intro", "dump panels loading", "event OnLevelLoaded 1",
      "event OnMenuView LevelSelector", "dump level=1 turn=0 gameplay=False selected=-",
      "dump input shut", "dump panels levels", "dump input open", "dump panels -"},
     {"dump panels intro levels", "dump panels loading levels"}},
    // A second L there, or Esc, takes the press back: no selector comes.
    {"LTwiceUnderTheLoadingPanelOpensNothing",
     "wait 0.5\ntap intro\nwait 2.2\ntap consent.accept\nwait 0.2\nkey L\nkey L\nwait 2\n"
     "dump\n",
     {"event OnLevelLoaded 1", "dump level=1 turn=0 gameplay=True selected=-", "dump input open",
      "dump panels -"},
     {"event OnMenuView LevelSelector"}},
    {"EscAfterLUnderTheLoadingPanelOpensNothing",
     "wait 0.5\ntap intro\nwait 2.2\ntap consent.accept\nwait 0.2\nkey L\nkey ESCAPE\n"
     "wait 2\ndump\n",
     {"event OnLevelLoaded 1", "dump input open", "dump panels -"},
     {"event OnMenuView LevelSelector"}},
    // L over the settings opens the level selector above them; closing it (Esc, its close
    // control) shows the settings again; a level picked there closes both and loads.
    {"LOverTheSettingsSitsAboveThem",
     kToBoard + "tap hud.settings\nwait 0.3\ntap sound.toggle\nwait 0.3\nkey L\nwait 0.3\n"
                "dump\nkey ESCAPE\nwait 0.3\ndump\nkey L\nwait 0.3\ntap levels.close\nwait 0.3\n"
                "dump\nkey L\nwait 0.3\ntap levels.1\nwait 2\ndump\n",
     {"event OnMenuView Menu", "event OnMenuView LevelSelector", "dump panels settings levels",
      "dump panels settings", "event OnMenuView LevelSelector", "dump panels settings",
      "event LevelButton.OnClick 1", "event OnLevelLoaded 1", "dump input open", "dump panels -"},
     {}},
    // Esc closes the language panel and gives the board back, under the settings it was
    // opened from.
    {"EscClosesTheLanguagePanel",
     kToBoard + "tap hud.settings\nwait 0.3\ntap hud.language\nwait 0.3\ndump\nkey ESCAPE\n"
                "wait 0.4\ndump\n",
     {"dump panels settings language", "dump level=1 turn=0 gameplay=True selected=-",
      "dump input open", "dump panels settings"},
     {}},
    // Esc closes the settings menu and the level selector in turn.
    {"EscClosesTheSettingsMenuAndTheLevelSelector",
     kToBoard + "tap hud.settings\nwait 0.3\nkey ESCAPE\nwait 0.3\ndump\nkey L\nwait 0.3\n"
                "key ESCAPE\nwait 0.3\ndump\n",
     {"event OnMenuView Menu", "dump panels -", "event OnMenuView LevelSelector", "dump input open",
      "dump panels -"},
     {}},
    // The focus stays in the level selector: Tab, Tab, Enter presses none of the HUD's
    // controls beneath it.
    {"TheFocusStaysInTheOpenPanel",
     kToBoard + "key L\nwait 0.3\nkey TAB\nkey TAB\nkey RETURN\nwait 0.3\ndump\n",
     {"event OnMenuView LevelSelector"},
     {"event OnMenuView Menu", "dump panels levels settings"}},
    // Under the open level selector keys do not play: no hint, no restart, no pick.
    {"KeysDoNotReachTheBoardUnderTheLevelSelector",
     kToBoard + "key L\nwait 0.3\nkey H\nkey R\nkey 1\nkey RIGHT\nkey RETURN\nwait 0.5\ndump\n",
     {"dump level=1 turn=0 gameplay=False selected=-", "dump input shut", "dump panels levels"},
     {"hint (1.0, 0.0) (1.0, 1.0)", "event OnLevelRestart", "event OnSelect (1.0, 0.0)"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, Panels, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The keys of the texts on screen at each `texts` of a script that follows each with a
// `dump`, in order.
std::vector<std::vector<std::string>> TextsAtEachDump(const GameRun& run) {
    std::vector<std::vector<std::string>> out(1);
    for (const std::string& line : run.Unstamped()) {
        if (line.rfind("dump panels", 0) == 0) out.emplace_back();
        if (line.rfind("text ", 0) != 0) continue;
        const size_t end = line.find(' ', 5);
        out.back().push_back(line.substr(5, end - 5));
    }
    out.pop_back();
    return out;
}

bool HasKey(const std::vector<std::string>& keys, const std::string& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// A panel's fade never shows another panel through it: the frame after L, the loading
// panel still fading out, or the settings beneath, are gone; and the frame after Esc on
// the level selector shows the settings without the selector fading out over them.
TEST(PanelFades, NeverShowOnePanelThroughAnother) {
    const std::string script =
        "wait 0.5\ntap intro\nwait 2.2\ntap consent.accept\nwait 0.75\n"
        "key L\nframes 1\ntexts\ndump\nkey ESCAPE\nwait 1\n"
        "tap hud.settings\nwait 0.3\nkey L\nframes 1\ntexts\ndump\nwait 0.3\n"
        "key ESCAPE\nframes 1\ntexts\ndump\n";
    GameRun run = GameRun::Play(script, {"--levels", kStarterLevels});
    ASSERT_EQ(run.exitCode, 0) << run.Dump();
    const auto shown = TextsAtEachDump(run);
    ASSERT_EQ(shown.size(), 3u) << run.Dump();
    EXPECT_TRUE(HasKey(shown[0], "settings_levels")) << run.Dump();
    EXPECT_FALSE(HasKey(shown[0], "loading_caption")) << run.Dump();
    EXPECT_TRUE(HasKey(shown[1], "settings_levels")) << run.Dump();
    EXPECT_FALSE(HasKey(shown[1], "settings_title")) << run.Dump();
    EXPECT_TRUE(HasKey(shown[2], "settings_title")) << run.Dump();
    EXPECT_FALSE(HasKey(shown[2], "settings_levels")) << run.Dump();
    EXPECT_TRUE(run.Has("dump panels settings")) << run.Dump();
}

// L pressed under the loading panel: in no frame do the selector and the loading card
// show together, and the selector comes once the board is there.
TEST(PanelFades, TheSelectorKeptUnderTheLoadingPanelNeverShowsThroughIt) {
    std::string script =
        "wait 0.5\ntap intro\nwait 2.2\ntap consent.accept\nwait 0.1\nkey L\n";
    for (int i = 0; i < 60; ++i) script += "frames 1\ntexts\ndump\n";
    GameRun run = GameRun::Play(script, {"--levels", kStarterLevels});
    ASSERT_EQ(run.exitCode, 0) << run.Dump();
    const auto shown = TextsAtEachDump(run);
    ASSERT_EQ(shown.size(), 60u) << run.Dump();
    bool loading = false, selector = false;
    for (const auto& keys : shown) {
        EXPECT_FALSE(HasKey(keys, "loading_caption") && HasKey(keys, "settings_levels"))
            << run.Dump();
        loading = loading || HasKey(keys, "loading_caption");
        selector = selector || HasKey(keys, "settings_levels");
    }
    EXPECT_TRUE(loading) << "the loading card showed first";
    EXPECT_TRUE(selector) << run.Dump();
}

}  // namespace
