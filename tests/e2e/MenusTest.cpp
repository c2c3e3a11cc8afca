// The level selector and the settings menu, played through the headless game.
#include <gtest/gtest.h>

#include <algorithm>

#include "GameRun.h"

namespace {

// Drives the level selector, the settings menu, the sound settings and the display mode by scripts
// of taps, keys and waits, then checks the lines each run leaves behind. A test joins a script to
// the shared prefix that reaches the board, plays it with the starter levels, and requires exit
// code 0 before it reads anything else. Event, prefs, sound and display lines tell what happened
// along the way, while a scripted `dump` tells the state at that moment, so its place in the
// script matters. Where something has to outlive a run, two or more runs share one preferences
// directory.
const std::string kStarter = kStarterLevels;

const std::string kToBoard = ToBoard("1.6");

// The starter levels go first and the test's own options after them, so a test names just what
// differs from a plain start.
std::vector<std::string> Args(std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--levels", kStarter};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

// Counts lines equal to the whole text, not lines containing it. `Has` and `InOrder` say that a
// line came; this says how often, which is how the tests catch a second load, click or opening.
size_t Count(const GameRun& run, const std::string& line) {
    const auto lines = run.Unstamped();
    // `std::count` returns a signed number; the cast lets the result be compared with literals
    // such as `1u` without mixing signedness.
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
}

// Starting at level 2 makes level 3 locked and level 1 open, so one run tries both kinds of
// button.
TEST(LevelSelector, OpensTheLevelsReachedAndLoadsAPickedOne) {
    GameRun run = GameRun::Play(kToBoard +
                                    "tap hud.levels\n"
                                    "wait 0.4\n"
                                    "tap levels.3\n"  // locked at progress 2: nothing
                                    "wait 0.4\n"
                                    "dump\n"
                                    "tap levels.1\n"
                                    "wait 2\n"
                                    "dump\n",
                                Args({"--test-level", "2"}));
    ASSERT_EQ(run.exitCode, 0) << run.Dump();
    // The first dump follows the tap on level 3: still level 2, with gameplay off because the
    // selector is open. The closing "dump progress 2" shows that going back to level 1 does not
    // lower the progress.
    EXPECT_TRUE(run.InOrder({"event OnMenuView LevelSelector",
                             "dump level=2 turn=0 gameplay=False selected=-",
                             "event LevelButton.OnClick 1", "event OnLevelLoaded 1",
                             "dump level=1 turn=0 gameplay=True selected=-", "dump progress 2"}))
        << run.Dump();
    // The ordered list above would pass with an extra click in between, so the locked button's
    // silence needs its own check.
    EXPECT_FALSE(run.Has("event LevelButton.OnClick 3")) << run.Dump();
}

// With `--playtest` a pick sets the progress itself, even downwards: it starts at 7 and ends at 2.
// Without the option, as in the test before, picking a lower level leaves it alone.
TEST(LevelSelector, APlayTestPickMovesTheProgressBeforeTheLevelLoads) {
    GameRun run = GameRun::Play(kToBoard +
                                    "tap hud.levels\n"
                                    "wait 0.4\n"
                                    "tap levels.2\n"
                                    "wait 2\n"
                                    "dump\n",
                                Args({"--playtest", "--test-level", "7"}));
    ASSERT_EQ(run.exitCode, 0) << run.Dump();
    // The order is the point here: the new progress is stored before the level reports that it has
    // loaded.
    EXPECT_TRUE(run.InOrder({"event LevelButton.OnClick 2", "prefs UserLevel 2",
                             "event OnLevelLoaded 2", "dump progress 2"}))
        << run.Dump();
}

TEST(LevelSelector, LTwiceClicksTwiceAndSwitchesTheBoardOffAndOn) {
    GameRun run = GameRun::Play(kToBoard +
                                    "key L\n"
                                    "wait 0.3\n"
                                    "dump\n"
                                    "key L\n"
                                    "wait 0.3\n"
                                    "dump\n",
                                Args());
    ASSERT_EQ(run.exitCode, 0) << run.Dump();
    // Both presses click, and the two dumps tell them apart: gameplay is off after the first L and
    // on again after the second.
    EXPECT_TRUE(run.InOrder({"sound SFX_MenuClick", "event OnMenuView LevelSelector",
                             "dump level=1 turn=0 gameplay=False selected=-", "sound SFX_MenuClick",
                             "dump level=1 turn=0 gameplay=True selected=-"}))
        << run.Dump();
    // Closing raises no view event, so a second one would mean that L had opened the selector
    // again.
    EXPECT_EQ(Count(run, "event OnMenuView LevelSelector"), 1u) << run.Dump();
}

// `levels.1` is tapped once before the selector has been opened and once after it has closed, so
// both ways of being closed are covered.
TEST(LevelSelector, APressOutsideClosesItSilentlyAndAButtonOfAClosedPanelDoesNothing) {
    GameRun run = GameRun::Play(kToBoard +
                                    "tap levels.1\n"  // closed: no handler
                                    "wait 1\n"
                                    "tap hud.levels\n"
                                    "wait 0.4\n"
                                    "point 8 8\n"  // the corner, outside the card
                                    "wait 0.4\n"
                                    "dump\n"
                                    "tap levels.1\n"  // closed again
                                    "wait 1\n",
                                Args());
    ASSERT_EQ(run.exitCode, 0) << run.Dump();
    EXPECT_EQ(Count(run, "sound SFX_MenuClick"), 1u) << run.Dump();  // the opening only
    // This dump was taken after the press in the corner; gameplay being on again shows that the
    // selector did close.
    EXPECT_TRUE(run.Has("dump level=1 turn=0 gameplay=True selected=-")) << run.Dump();
    EXPECT_FALSE(run.Has("event LevelButton.OnClick 1")) << run.Dump();
    // The one load is that of the start. A tap that got through to the closed panel would have
    // loaded level 1 again.
    EXPECT_EQ(Count(run, "event OnLevelLoaded 1"), 1u) << run.Dump();
}

TEST(SettingsMenu, PressesInsideKeepItOpenAndOneOutsideClosesIt) {
    GameRun run = GameRun::Play(kToBoard +
                                    "tap hud.settings\n"
                                    "wait 0.4\n"
                                    "tap sound.toggle\n"  // inside the menu
                                    "wait 0.4\n"
                                    "tap sound.effects\n"  // inside the sound panel
                                    "wait 0.3\n"
                                    // Sound shut again: the card, one column, leaves the
                                    // board in view beside it (open, its two columns cover it).
                                    "tap sound.toggle\n"
                                    "wait 0.4\n"
                                    "click 0 1\n"  // the board: closes the menu and is played
                                    "wait 0.4\n"
                                    "tap sound.effects\n"  // closed: nothing
                                    "wait 0.3\n",
                                Args());
    ASSERT_EQ(run.exitCode, 0) << run.Dump();
    // The press on the board does two things: it selects square (0, 1) and it closes the menu. The
    // selection is logged before the menu reports the press outside.
    EXPECT_TRUE(run.InOrder({"event OnMenuView Menu", "prefs SettingsEffects 0",
                             "event OnSelect (0.0, 1.0)", "log Clicked outside"}))
        << run.Dump();
    EXPECT_EQ(Count(run, "prefs SettingsEffects 0"), 2u) << run.Dump();  // toggle, then slider
    // Effects are off by the time of the last tap, so a menu still taking presses would have
    // turned them on and stored 1.
    EXPECT_FALSE(run.Has("prefs SettingsEffects 1")) << run.Dump();
}

// The button lies outside the menu it opens, so its second press could be taken as a press outside
// and then as a fresh opening. The checks below rule out both.
TEST(SettingsMenu, ItsOwnButtonClosesItWithoutReopeningIt) {
    GameRun run = GameRun::Play(kToBoard +
                                    "tap hud.settings\n"
                                    "wait 0.4\n"
                                    "tap hud.settings\n"
                                    "wait 0.4\n"
                                    "tap sound.toggle\n"  // closed: nothing
                                    "wait 0.3\n",
                                Args());
    ASSERT_EQ(run.exitCode, 0) << run.Dump();
    EXPECT_EQ(Count(run, "event OnMenuView Menu"), 1u) << run.Dump();
    EXPECT_FALSE(run.Has("log Clicked outside")) << run.Dump();
    // Unlike the level selector's button, this one opens its menu without the click sound, and
    // closes it without one too.
    EXPECT_FALSE(run.Has("sound SFX_MenuClick")) << run.Dump();
}

TEST(SoundSettings, AFreshInstallPlaysEverySoundAtItsRecordVolume) {
    GameRun run = GameRun::Play("wait 0.5\ndump\n", Args());
    ASSERT_EQ(run.exitCode, 0) << run.Dump();
    EXPECT_TRUE(run.Has("dump sound BGM_Theme 0.5 -")) << run.Dump();
    EXPECT_TRUE(run.Has("dump sound SFX_MenuClick 0.7 -")) << run.Dump();
    // Other preferences may be written at a first start, but no setting may be: the volumes above
    // apply without having been stored.
    for (const std::string& line : run.Kinds("prefs"))
        EXPECT_EQ(line.find("prefs Settings"), std::string::npos) << line;
}

// Follows the music through off, slider to 0.4, off, on. The last step has to come back at 0.4,
// not at the 0.5 of a fresh install, so switching off must not lose the volume.
TEST(SoundSettings, MusicOffThenTheSliderThenTheToggleTwiceAndARestart) {
    // Both runs use this directory, which is what makes the second one a restart and not a fresh
    // install.
    TempDir prefs;
    GameRun run = GameRun::Play(kToBoard +
                                    "tap hud.settings\n"
                                    "wait 0.4\n"
                                    "tap sound.toggle\n"
                                    "wait 0.4\n"
                                    "tap sound.music\n"  // off
                                    "wait 0.2\n"
                                    "dump\n"
                                    "slide slider.music 0.4\n"
                                    "frames 1\n"
                                    "dump\n"
                                    "tap sound.music\n"  // off again
                                    "wait 0.2\n"
                                    "dump\n"
                                    "tap sound.music\n"  // on, at 0.4
                                    "wait 0.2\n"
                                    "dump\n",
                                Args({"--prefs", prefs.path}));
    ASSERT_EQ(run.exitCode, 0) << run.Dump();
    EXPECT_TRUE(run.InOrder({
        "prefs SettingsMusic 0",
        "dump sound BGM_Theme 0 Muted",
        // Above 0 the slider turns the music on for the ear as well as for the store.
        "prefs SettingsMusic 1",
        "prefs SettingsMusicVolume 0.4",
        "dump sound BGM_Theme 0.4 -",
        "prefs SettingsMusic 0",
        "dump sound BGM_Theme 0 Muted",
        "prefs SettingsMusic 1",
        "dump sound BGM_Theme 0.4 -",
    })) << run.Dump();

    // No menu is touched in this run, so 0.4 can come only from what the first run stored.
    GameRun again = GameRun::Play("wait 0.5\ndump\n", Args({"--prefs", prefs.path}));
    ASSERT_EQ(again.exitCode, 0) << again.Dump();
    EXPECT_TRUE(again.Has("dump sound BGM_Theme 0.4 -")) << again.Dump();
}

}  // namespace

namespace {

// Has to stay below `kToBoard`: globals in one source file are initialised in the order they are
// defined, and this one is built from it. Two presses bring the display back to the mode it
// started in.
const std::string kToggleTwice = kToBoard +
                                 "tap hud.settings\n"
                                 "wait 0.4\n"
                                 "tap fullscreen\n"
                                 "wait 0.3\n"
                                 "tap fullscreen\n"
                                 "wait 0.3\n";

TEST(DisplayMode, TwoPressesOfTheSwitchGoToAWindowAndBack) {
    // `display` is the value given to `--display`; the other two are the complete output lines
    // expected for each mode.
    struct Case {
        const char* display;
        const char* windowed;
        const char* fullscreen;
    };
    // A window takes about 0.8 of the display: 1920x1080 gives exactly 1536x864. On 1280x1024 the
    // same share is 1024x819.2 but 1023x819 is expected, so this case pins the rounding.
    for (const Case& c :
         {Case{"1920x1080", "display windowed 1536 864", "display fullscreen 1920 1080"},
          Case{"1280x1024", "display windowed 1023 819", "display fullscreen 1280 1024"}}) {
        // Both displays go through the same checks; the trace names the one that failed.
        SCOPED_TRACE(c.display);
        GameRun run = GameRun::Play(kToggleTwice, Args({"--display", c.display}));
        ASSERT_EQ(run.exitCode, 0) << run.Dump();
        // The first display line is the mode at the start, before any press: fullscreen at the
        // display's own size.
        EXPECT_EQ(run.Kinds("display").front(), c.fullscreen) << run.Dump();
        EXPECT_TRUE(
            run.InOrder({"sound SFX_MenuClick", "prefs SettingsFullscreen 0", c.windowed,
                         "sound SFX_MenuClick", "prefs SettingsFullscreen 1", c.fullscreen}))
            << run.Dump();
    }
}

TEST(DisplayMode, AStoredWindowIsAppliedAtStartUnlessTheCommandLineGivesOne) {
    TempDir prefs;
    // Three presses in all, window, fullscreen, window, so the run ends with the window as the
    // stored mode.
    ASSERT_EQ(
        GameRun::Play(kToggleTwice + "tap fullscreen\nwait 0.3\n", Args({"--prefs", prefs.path}))
            .exitCode,
        0);
    GameRun stored = GameRun::Play("frames 2\n", Args({"--prefs", prefs.path}));
    ASSERT_EQ(stored.exitCode, 0) << stored.Dump();
    // The whole list is compared, so a start that showed fullscreen first and then shrank to the
    // stored window would fail.
    EXPECT_EQ(stored.Kinds("display"),
              (std::vector<std::string>{"display windowed 1536 864", "display windowed 1536 864"}))
        << stored.Dump();

    GameRun given =
        GameRun::Play("frames 2\n", Args({"--prefs", prefs.path, "--window", "800x600"}));
    ASSERT_EQ(given.exitCode, 0) << given.Dump();
    EXPECT_EQ(given.Kinds("display"), (std::vector<std::string>{"display windowed 800 600"}))
        << given.Dump();
    // A size from the command line holds for that run and is not written over the stored mode.
    EXPECT_TRUE(given.Kinds("prefs").empty()) << given.Dump();
}

TEST(DisplayMode, F11AndAltEnterToggleLikeTheSwitchAndEscClosesTheOpenPanel) {
    GameRun run = GameRun::Play(kToBoard +
                                    "key F11\n"
                                    "wait 0.3\n"
                                    "key ALT+RETURN\n"
                                    "wait 0.3\n"
                                    "key RETURN\n"  // without Alt: nothing
                                    "wait 0.3\n"
                                    "key L\n"
                                    "wait 0.3\n"
                                    "key ESCAPE\n"
                                    "wait 0.3\n"
                                    "dump\n"
                                    "tap hud.settings\n"
                                    "wait 0.3\n"
                                    "key ESCAPE\n"
                                    "wait 0.3\n"
                                    "tap sound.toggle\n"  // closed: nothing
                                    "wait 0.3\n"
                                    "key ESCAPE\n"  // nothing open: nothing
                                    "wait 0.3\n",
                                Args());
    ASSERT_EQ(run.exitCode, 0) << run.Dump();
    // F11 leaves fullscreen and Alt+Enter returns to it. The exact list also covers Return without
    // Alt, which would add a fourth line if it toggled.
    EXPECT_EQ(run.Kinds("display"),
              (std::vector<std::string>{"display fullscreen 1920 1080", "display windowed 1536 864",
                                        "display fullscreen 1920 1080"}))
        << run.Dump();
    // The one dump comes after Esc has closed the level selector, so it shows the board in play
    // again.
    EXPECT_TRUE(run.Has("dump level=1 turn=0 gameplay=True selected=-")) << run.Dump();
    // F11, Alt+Enter, L and the Esc that closes the level selector.
    EXPECT_EQ(Count(run, "sound SFX_MenuClick"), 4u) << run.Dump();
    // The settings were opened once, by their button; the last Esc, with nothing open, must not
    // bring them up.
    EXPECT_EQ(Count(run, "event OnMenuView Menu"), 1u) << run.Dump();
}

}  // namespace
