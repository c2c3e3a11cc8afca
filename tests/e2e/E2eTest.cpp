/*
 * Plays the game through written scripts of clicks, taps, keys and waits, then checks the exit
 * code and the trace that the run leaves behind. GameRun::Play takes the script and the command
 * line and gives back the finished run, which the tests search for lines, their order and their
 * times. Scripts that open with kToBoard get past the intro and the consent first, so that their
 * clicks meet a loaded board. Runs that must share progress or consent get the same --prefs
 * directory and have to be played in order. The last part feeds in bad input and expects a failing
 * exit with a message.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "GameRun.h"

namespace {

const std::string kStarter = kStarterLevels;

// Skips the intro with a click, accepts the consent and waits for the board.
const std::string kToBoard = ToBoard("1.5");

// Puts the starter level file first and the extra arguments after it: {"--test-level", "4"}
// becomes --levels, the file, --test-level, 4. Tests that need another level file build their own
// list instead, so --levels is given once.
std::vector<std::string> Starter(std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--levels", kStarter};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

TEST(Game, FromTheIntroThroughAWonLevelToTheNext) {
    // One rook move wins level 1, so two clicks are enough. The 4 s wait has to cover the king's
    // walk and the loading of level 2, or the dump would still show the old level.
    GameRun run = GameRun::Play(kToBoard +
                                    "click 1 0\n"
                                    "wait 0.2\n"
                                    "click 1 1\n"
                                    "wait 4\n"
                                    "dump\n",
                                Starter());
    ASSERT_EQ(run.exitCode, 0) << run.Dump();
    EXPECT_TRUE(run.InOrder({
        "event OnAccept",
        "event OnBoardLoaded",
        "event OnLevelLoaded 1",
        "event OnLevelStart ZVB1.1",
        "event PublisherAnalytics LevelStart 1 1",
        "event OnSelect (1.0, 0.0)",
        "sound SFX_PiecePick",
        "log Piece can move from (1.0, 0.0) to (1.0, 1.0)? True True 1",
        "event EndTurn (1.0, 0.0) (1.0, 1.0) [(1.0, 0.0), (1.0, 1.0)]",
        "walk (2.0, 0.0)",
        "event OnLevelEnd ZVB1.1 True 1",
        "event OnLevelLoaded 2",
        "dump progress 2",
    })) << run.Dump();
    // Searched apart from the list above, so the order in which a dump writes its progress and
    // level lines is not pinned down.
    EXPECT_TRUE(
        run.InOrder({"event OnLevelLoaded 2", "dump level=2 turn=0 gameplay=True selected=-"}))
        << run.Dump();
}

// The script names squares, not screen points, so the same clicks as on the flat board must come
// back in the trace as the same coordinates.
TEST(Game, ClicksPickTheSameSquaresOnThe3DBoard) {
    GameRun run =
        GameRun::Play(kToBoard + "click 1 0\nwait 0.2\nclick 1 1\nwait 4\n", Starter({"--3d"}));
    ASSERT_EQ(run.exitCode, 0) << run.Dump();
    EXPECT_TRUE(run.InOrder({"event OnSelect (1.0, 0.0)",
                             "event EndTurn (1.0, 0.0) (1.0, 1.0) [(1.0, 0.0), (1.0, 1.0)]",
                             "event OnLevelEnd ZVB1.1 True 1"}))
        << run.Dump();
}

TEST(Game, AnIllegalMoveIsRefusedAndTheBoardStays) {
    // The rook stands on (1, 0) and the click asks for (2, 1), one step along both axes at once.
    GameRun run = GameRun::Play(kToBoard +
                                    "click 1 0\n"
                                    "wait 0.2\n"
                                    "click 2 1\n"  // a rook cannot step diagonally
                                    "wait 1\n"
                                    "dump\n",
                                Starter());
    ASSERT_EQ(run.exitCode, 0) << run.Dump();
    EXPECT_TRUE(run.Kinds("event EndTurn").empty()) << run.Dump();
    EXPECT_TRUE(run.Has("dump piece r (1.0, 0.0)")) << run.Dump();
    // The turn count stays at 0 and the rook stays selected after the refusal; a refused target
    // does not clear the selection.
    EXPECT_TRUE(run.Has("dump level=1 turn=0 gameplay=True selected=(1.0, 0.0)")) << run.Dump();
}

TEST(Game, ATriggerSlidesItsBlockAndTheLevelIsWon) {
    // The rook goes from (0, 2) to (2, 2) and stops on the trigger. The first dump comes 0.2 s
    // later to catch the trigger as Active, the second after the slide has ended.
    GameRun run = GameRun::Play(kToBoard +
                                    "click 0 2\n"
                                    "wait 0.2\n"
                                    "click 2 2\n"
                                    "wait 0.2\n"
                                    "dump\n"
                                    "wait 4\n"
                                    "dump\n",
                                Starter({"--test-level", "4"}));
    ASSERT_EQ(run.exitCode, 0) << run.Dump();
    EXPECT_TRUE(run.InOrder({
        "event EndTurn (0.0, 2.0) (2.0, 2.0) [(0.0, 2.0), (1.0, 2.0), (2.0, 2.0)]",
        "sound SFX_TriggerPress",
        "dump tile (2.0, 2.0) trigger Active",
        "event OnLevelEnd ZVB1.4 True 1",
    })) << run.Dump();
    // The slid tile stands in the former hole once its slide has ended.
    EXPECT_TRUE(run.Has("dump tile (1.0, 0.0) plain -")) << run.Dump();
}

TEST(Game, UndoAndRedoFromTheHud) {
    // The same rook as in the trigger test, but it goes on to (3, 2). Only the square where a move
    // ends counts here: (2, 2) lies in the middle of the path, so its trigger stays quiet and the
    // level stays open for undo and redo.
    GameRun run = GameRun::Play(kToBoard +
                                    "click 0 2\n"
                                    "wait 0.2\n"
                                    "click 3 2\n"  // passes over the trigger: nothing fires
                                    "wait 1\n"
                                    "tap hud.undo\n"
                                    "wait 0.5\n"
                                    "dump\n"
                                    "tap hud.redo\n"
                                    "wait 0.5\n"
                                    "dump\n",
                                Starter({"--test-level", "4"}));
    ASSERT_EQ(run.exitCode, 0) << run.Dump();
    // Turn count and piece are checked together after both taps: undo gives turn 0 with the rook
    // on (0, 2), redo gives turn 1 with it on (3, 2).
    EXPECT_TRUE(run.InOrder({
        "event EndTurn (0.0, 2.0) (3.0, 2.0) [(0.0, 2.0), (1.0, 2.0), (2.0, 2.0), (3.0, 2.0)]",
        "dump level=4 turn=0 gameplay=True selected=-",
        "dump piece r (0.0, 2.0)",
        "dump level=4 turn=1 gameplay=True selected=-",
        "dump piece r (3.0, 2.0)",
    })) << run.Dump();
    // Stopping on (2, 2) would have won the level, so a level end here would mean the trigger
    // fired in passing.
    EXPECT_TRUE(run.Kinds("event OnLevelEnd").empty()) << run.Dump();
}

TEST(Game, ProgressAndConsentSurviveARestart) {
    // Both runs read and write this directory, so it has to outlive the second one.
    TempDir prefs;
    GameRun first = GameRun::Play(kToBoard + "click 1 0\nwait 0.2\nclick 1 1\nwait 4\n",
                                  Starter({"--prefs", prefs.path}));
    ASSERT_EQ(first.exitCode, 0) << first.Dump();
    EXPECT_TRUE(first.Has("prefs GDPR 1")) << first.Dump();
    EXPECT_TRUE(first.Has("prefs UserLevel 2")) << first.Dump();

    // There is no tap on the consent here, because the first run stored it. The 3.5 s cover the
    // intro's 2 s fade out and the 0.5 s of the loading panel.
    GameRun second =
        GameRun::Play("wait 0.5\ntap intro\nwait 3.5\ndump\n", Starter({"--prefs", prefs.path}));
    ASSERT_EQ(second.exitCode, 0) << second.Dump();
    EXPECT_TRUE(second.Kinds("event OnAccept").empty()) << second.Dump();
    EXPECT_TRUE(second.Has("event OnLevelLoaded 2")) << second.Dump();
}

TEST(Game, PlayTestKeysChangeLevel) {
    GameRun run = GameRun::Play(kToBoard + "key K\nwait 0.2\ndump\nkey J\nwait 0.2\ndump\n",
                                Starter({"--playtest"}));
    ASSERT_EQ(run.exitCode, 0) << run.Dump();
    // K moves one level on and J one level back. The change is announced as a restart before the
    // new level loads.
    EXPECT_TRUE(
        run.InOrder({"event OnLevelLoaded 1", "event OnLevelRestart", "event OnLevelLoaded 2",
                     "dump level=2 turn=0 gameplay=True selected=-", "event OnLevelLoaded 1"}))
        << run.Dump();
}

TEST(Game, TheIntroRunsItsFullTimelineAndAsksForConsentOnce) {
    // Nothing is tapped for 7 s, longer than the intro's 2.5 + 2 + 2 = 6.5 s, so the dump shows
    // the game waiting for consent with no level loaded.
    GameRun run = GameRun::Play("wait 7\ndump\nwait 1\ntap consent.accept\nwait 1\n", Starter());
    ASSERT_EQ(run.exitCode, 0) << run.Dump();
    // Nothing loads before the consent is given; acceptance is stored before it is announced.
    EXPECT_TRUE(run.Kinds("event OnLevelLoaded").size() == 1) << run.Dump();
    EXPECT_TRUE(run.InOrder({"dump level=- turn=0 gameplay=False selected=-", "prefs GDPR 1",
                             "event OnAccept", "event OnLevelLoaded 1"}))
        << run.Dump();
    // Play starts on acceptance: the board is built when the loading panel has faded in.
    EXPECT_NEAR(run.TimeOf("event OnLevelLoaded 1") - run.TimeOf("event OnAccept"), 0.5, 0.02)
        << run.Dump();

    // This first run only serves to store the consent. The timed run after it must find it there,
    // or it would stop at the question and never load a level.
    TempDir prefs;
    ASSERT_EQ(GameRun::Play("wait 0.5\ntap intro\nwait 2.2\ntap consent.accept\nwait 1\n",
                            Starter({"--prefs", prefs.path}))
                  .exitCode,
              0);
    // No input at all: the intro has to end by itself. The load is due at 7.0 s, so 8 s leaves a
    // second to spare.
    GameRun again = GameRun::Play("wait 8\n", Starter({"--prefs", prefs.path}));
    ASSERT_EQ(again.exitCode, 0) << again.Dump();
    EXPECT_TRUE(again.Kinds("event OnAccept").empty()) << again.Dump();
    // 2.5 s in, 2 s held, 2 s out, then the loading panel's 0.5 s.
    EXPECT_NEAR(again.TimeOf("event OnLevelLoaded 1"), 7.0, 0.05) << again.Dump();
}

TEST(Game, TheKingWalksOnTheLevelsTimeline) {
    // The shipped scene: one second between the king's jumps.
    TempDir dir;
    const std::string levels = dir.path + "/levels.json";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the game opens it. The second level is there so that the win leads to another load
    // and not to the outro.
    std::ofstream(levels)
        << R"({"levels": [{"id": 1, "board": "kraa\nxaxa\nxxxt"}, {"id": 2, "board": "kbt\naaa"}]})";
    GameRun run =
        GameRun::Play(kToBoard + "click 1 0\nwait 0.2\nclick 1 1\nwait 6\n", {"--levels", levels});
    ASSERT_EQ(run.exitCode, 0) << run.Dump();
    // The route reduced to the squares where it turns.
    const auto walk = run.Kinds("walk");
    // Stops the test here if there is no walk line, since walk[0] is read below.
    ASSERT_EQ(walk.size(), 1u) << run.Dump();
    const double start = run.TimeOf("walk");
    const double end = run.TimeOf("event OnLevelEnd");
    ASSERT_GT(start, 0);
    // A square is written with one opening bracket, so counting brackets counts the jumps. With
    // two squares the level end is expected 0.5 + 2.0 + 0.5 = 3.0 s after the walk line.
    const size_t jumps = static_cast<size_t>(std::count(walk[0].begin(), walk[0].end(), '('));
    // Jumps at 1.5 s, 2.5 s, ...; the end one jump interval plus half a second later.
    EXPECT_NEAR(end - start, 0.5 + 1.0 * static_cast<double>(jumps) + 0.5, 0.04) << run.Dump();
    EXPECT_TRUE(
        run.InOrder({"event OnLevelEnd ZVB1.1 True 1", "event OnLevelEnded 1",
                     "event PublisherAnalytics LevelComplete 1 1", "event OnLevelLoaded 2"}))
        << run.Dump();
}

TEST(Game, ABlockSlidesOutAndBackCarryingItsPiece) {
    // Frames instead of seconds place the early click and the first dump inside the slide. If that
    // click were taken, it would select the piece on (2, 2), and the next click there would no
    // longer be the one that picks it up.
    GameRun run = GameRun::Play(kToBoard +
                                    "click 3 2\n"
                                    "wait 0.2\n"
                                    "click 2 2\n"  // leaving the trigger fires it
                                    "frames 2\n"
                                    "click 2 2\n"  // ignored while the block slides
                                    "frames 2\n"
                                    "dump\n"
                                    "wait 1\n"
                                    "dump\n"
                                    "click 2 2\n"
                                    "wait 0.2\n"
                                    "click 3 2\n"  // stepping back on fires it again
                                    "wait 1\n"
                                    "dump\n",
                                Starter({"--test-level", "3"}));
    ASSERT_EQ(run.exitCode, 0) << run.Dump();
    // The logged direction and the squares count y in opposite ways: (0.0, 1.0) takes piece n from
    // y 2 to y 1, and (0.0, -1.0) brings it back. The trigger's state flips with each firing, from
    // Active to "-" on the second.
    EXPECT_TRUE(run.InOrder({
        "event EndTurn (3.0, 2.0) (2.0, 2.0) [(3.0, 2.0), (2.0, 2.0)]",
        "sound SFX_TriggerPress",
        "sound SFX_TriggerMove",
        "log Moving tiles in direction: (0.0, 1.0)",
        // mid-slide: input is off, and the board already is what the move made it; the
        // slide only shows the way there
        "dump level=3 turn=1 gameplay=False selected=-",
        "dump piece n (0.0, 1.0)",
        "dump tile (3.0, 2.0) trigger Active",
        "dump level=3 turn=1 gameplay=True selected=-",
        "dump piece n (0.0, 1.0)",
        "dump tile (3.0, 2.0) trigger Active",
        "log Moving tiles in direction: (0.0, -1.0)",
        "dump level=3 turn=2 gameplay=True selected=-",
        "dump piece n (0.0, 2.0)",
        "dump tile (3.0, 2.0) trigger -",
    })) << run.Dump();
}

TEST(Game, ANewMoveAfterUndoDropsTheRedo) {
    // The new move ends on (1, 2), short of the trigger, so only the history is tested. A redo
    // entry that survived could bring back the move to (3, 2) or a second turn; the dump must show
    // neither.
    GameRun run = GameRun::Play(kToBoard +
                                    "click 0 2\nwait 0.2\nclick 3 2\nwait 1\n"
                                    "tap hud.undo\nwait 0.5\n"
                                    "click 0 2\nwait 0.2\nclick 1 2\nwait 1\n"
                                    "tap hud.redo\nwait 0.5\ndump\n",
                                Starter({"--test-level", "4"}));
    ASSERT_EQ(run.exitCode, 0) << run.Dump();
    EXPECT_TRUE(
        run.InOrder({"dump level=4 turn=1 gameplay=True selected=-", "dump piece r (1.0, 2.0)"}))
        << run.Dump();
}

TEST(Game, RestartRebuildsTheBoardAndIgnoresASecondOneSoonAfter) {
    // Three taps on restart: the second follows after 3 frames and is dropped, the third comes a
    // second later and counts.
    GameRun run = GameRun::Play(kToBoard +
                                    "click 0 2\nwait 0.2\nclick 3 2\nwait 1\n"
                                    "tap hud.restart\nframes 3\ntap hud.restart\nwait 1\ndump\n"
                                    "tap hud.restart\nwait 1\n",
                                Starter({"--test-level", "4"}));
    ASSERT_EQ(run.exitCode, 0) << run.Dump();
    EXPECT_EQ(run.Kinds("event OnLevelRestart").size(), 2u) << run.Dump();
    // A restart ends the attempt as not won, with the moves made so far: 1 the first time, 0 the
    // second, as nothing was played in between. The last number of the analytics line rises from 1
    // to 2 with the restarts that count.
    EXPECT_TRUE(
        run.InOrder({"event OnLevelEnd ZVB1.4 False 1", "event PublisherAnalytics LevelRestart 4 1",
                     "event OnLevelRestart", "dump level=4 turn=0 gameplay=True selected=-",
                     "dump piece r (0.0, 2.0)", "event OnLevelEnd ZVB1.4 False 0",
                     "event PublisherAnalytics LevelRestart 4 2"}))
        << run.Dump();
    // A rebuild of the same level is not a new start.
    EXPECT_EQ(run.Kinds("event OnLevelStart").size(), 1u) << run.Dump();
}

// A level picked while a restart is still due: the restart's rebuild falls due under the
// loading panel, which stays until the picked level is built.
TEST(Game, ALevelPickedDuringARestartIsTheOneThatLoads) {
    // R, L and the tap follow each other without a wait; with one, the restart would be over
    // before the level is picked.
    GameRun run = GameRun::Play(kToBoard + "key R\nkey L\ntap levels.1\nwait 3\ndump\n",
                                Starter({"--test-level", "3"}));
    ASSERT_EQ(run.exitCode, 0) << run.Dump();
    // The load of level 3 after the click is the restart's rebuild, and level 1 has to come after
    // it. The last two lines show that the loading panel has gone and input is open again.
    EXPECT_TRUE(run.InOrder({"event OnLevelRestart", "event LevelButton.OnClick 1",
                             "event OnLevelLoaded 3", "event OnLevelLoaded 1",
                             "dump level=1 turn=0 gameplay=True selected=-", "dump input open",
                             "dump panels -"}))
        << run.Dump();
}

TEST(Game, AfterTheLastLevelTheOutroThenTheIntroAgain) {
    // Level 4 is the last of the starter file. The second intro needs no tap on the consent, as it
    // was accepted earlier in the same run.
    GameRun run = GameRun::Play(kToBoard +
                                    "click 0 2\nwait 0.2\nclick 2 2\nwait 5\n"
                                    "tap outro\nwait 2.5\ntap intro\nwait 3\ndump\n",
                                Starter({"--test-level", "4"}));
    ASSERT_EQ(run.exitCode, 0) << run.Dump();
    EXPECT_TRUE(run.InOrder({"event OnLevelEnd ZVB1.4 True 1", "event OnLevelEnded 4",
                             "event OnLevelLoaded 4",
                             "dump level=4 turn=0 gameplay=True selected=-", "dump progress 4"}))
        << run.Dump();
    // The board is built again only after the outro and the intro have run.
    EXPECT_GT(run.TimeOf("event OnLevelLoaded 4", 1), run.TimeOf("event OnLevelEnd") + 4.0)
        << run.Dump();
}

TEST(Game, PlayTestKeysDoNothingOutsidePlayTestMode) {
    // The 3 s wait after V leaves time for an effect that does not show at once, such as a level
    // end after a walk.
    GameRun run = GameRun::Play(kToBoard + "key K\nwait 0.2\nkey V\nwait 3\ndump\n", Starter());
    ASSERT_EQ(run.exitCode, 0) << run.Dump();
    EXPECT_TRUE(run.Kinds("event OnLevelRestart").empty()) << run.Dump();
    EXPECT_TRUE(run.Kinds("event OnLevelEnd").empty()) << run.Dump();
    EXPECT_TRUE(run.Has("dump level=1 turn=0 gameplay=True selected=-")) << run.Dump();
}

// One failing run. The name becomes part of the test's name, so it may hold only letters, digits
// and underscores; errorPart is the piece of the message that must turn up.
struct BadRun {
    const char* name;
    std::string script;
    std::vector<std::string> args;
    std::string errorPart;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadRun. Without it a failing case would be printed as raw bytes.
void PrintTo(const BadRun& c, std::ostream* os) {
    *os << c.name;
}

class BadInput : public ::testing::TestWithParam<BadRun> {};

TEST_P(BadInput, EndsWithAnErrorLineAndAFailingExit) {
    const BadRun& c = GetParam();
    GameRun run = GameRun::Play(c.script, c.args);
    // EXPECT and not ASSERT, so that a wrong exit code still leaves both searches for the message
    // to run.
    EXPECT_NE(run.exitCode, 0) << run.Dump();
    bool found = false;
    for (const auto& line : run.Kinds("error"))
        if (line.find(c.errorPart) != std::string::npos) found = true;
    EXPECT_TRUE(found) << "no error line with '" << c.errorPart << "'\n" << run.Dump();
    // Whoever ran it sees why on the terminal too.
    bool onTerminal = false;
    // Lines from the terminal carry the prefix "stderr " among the run's lines. Searching from
    // position 0 only accepts it at the start, so the trace's own error line cannot pass for
    // terminal output.
    for (const auto& line : run.lines)
        if (line.rfind("stderr ", 0) == 0 && line.find(c.errorPart) != std::string::npos)
            onTerminal = true;
    EXPECT_TRUE(onTerminal) << "stderr lacks '" << c.errorPart << "'\n" << run.Dump();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadInput,
    ::testing::Values(BadRun{"UnknownCommand", "wait 1\njump 3\n", Starter(), "line 2"},
                      BadRun{"UnknownControl", "tap hud.nothing\n", Starter(), "hud.nothing"},
                      BadRun{"HugeFrameCount", "frames 1e30\n", Starter(),
                             "line 1: a frame count out of range"},
                      BadRun{"MissingLevelFile",
                             "wait 1\n",
                             {"--levels", "/nonexistent/levels.json"},
                             "levels.json"},
                      BadRun{"BrokenLevelFile",
                             "wait 1\n",
                             {"--levels", std::string(KINGSWAY_SOURCE_DIR) +
                                              "/assets/levels_test/bad_direction_case.json"},
                             "direction"},
                      BadRun{"UnevenRows",
                             "wait 1\n",
                             {"--levels", std::string(KINGSWAY_SOURCE_DIR) +
                                              "/assets/levels_test/uneven_rows.json"},
                             "uneven_rows.json: level 2: field \"board\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
