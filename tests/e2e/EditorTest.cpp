#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GameRun.h"

namespace {

// Into the editor on a new level from the level selector.
std::string ToEditor() {
    return ToBoard() + "tap hud.levels\nwait 0.5\ntap levels.new\nwait 0.5\n";
}

// King, hole, goal over a rook: the rook steps aside and the king walks round the hole.
const char* const kOneMove =
    "tap editor.narrower\ntap editor.shorter\ntap editor.shorter\n"
    "tap editor.tool.king\ntap editor.square.0.0\n"
    "tap editor.tool.goal\ntap editor.square.2.0\n"
    "tap editor.tool.hole\ntap editor.square.1.0\n"
    "edit piece 1 1 rook\n";

TEST(Editor, ALevelBuiltFromEmptyIsSavedAndWonFromMyLevelsAfterARestart) {
    TempDir prefs;
    GameRun made = GameRun::Play(
        ToEditor() + kOneMove + "edit show\ntap editor.check\nwait 0.2\n" +
            "tap editor.save\nwait 0.2\ntype My level 1\nkey RETURN\nwait 0.2\nquit\n",
        {"--prefs", prefs.path});
    ASSERT_EQ(made.exitCode, 0) << made.Dump();
    EXPECT_TRUE(made.InOrder({"edit open new 4x4", "edit size 3x2", "edit board 3x2 kxt/.r.",
                              "edit check solvable 1 moves 2 positions", "edit save 1 My level 1"}))
        << made.Dump();
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(prefs.path) / "mylevels.json"));

    GameRun played = GameRun::Play(ToBoard() +
                                       "tap hud.levels\nwait 0.5\ntap levels.mine\nwait 0.5\n"
                                       "tap mylevels.play.1\nwait 0.5\n"
                                       "click 1 1\nwait 0.3\nclick 0 1\nwait 5\n"
                                       "edit list\ntap mylevels.close\nwait 2\ndump\n",
                                   {"--prefs", prefs.path});
    ASSERT_EQ(played.exitCode, 0) << played.Dump();
    EXPECT_TRUE(played.InOrder({"edit play 1 My level 1", "walk (1.0, 1.0) (2.0, 0.0)",
                                "edit won 1 1 moves 3 stars", "edit mine 1",
                                "edit level 1 3 stars My level 1"}))
        << played.Dump();
    // The player's level has results of its own; the shipped progress is where it was,
    // and closing the list brings back the shipped level.
    EXPECT_TRUE(played.Has("prefs Stars.100001 3")) << played.Dump();
    EXPECT_TRUE(played.Has("dump progress 1")) << played.Dump();
    EXPECT_TRUE(played.Has("dump level=1 turn=0 gameplay=True selected=-")) << played.Dump();
}

TEST(Editor, ALevelThatCannotBeWonIsNeverSaved) {
    struct Case {
        std::string edits;
        std::string refusal;
    };
    const Case cases[] = {
        {"edit piece 0 0 rook\nedit goal 3 3\n", "edit save refused editor_fault_no_king"},
        {"edit piece 0 0 king\nedit tile 1 0 hole\nedit tile 0 1 hole\nedit tile 1 1 hole\n"
         "edit goal 3 3\n",
         "edit save refused editor_check_unsolvable"},
        {"edit piece 0 0 king\nedit goal 3 3\nedit trigger 2 2 rook Up 1\n",
         "edit save refused editor_fault_empty_block"},
    };
    for (const Case& c : cases) {
        GameRun run = GameRun::Play(ToEditor() + c.edits + "edit save Nope\nedit list\nquit\n");
        ASSERT_EQ(run.exitCode, 0) << run.Dump();
        EXPECT_TRUE(run.Has(c.refusal)) << run.Dump();
        EXPECT_FALSE(run.Has("edit save 1 Nope")) << run.Dump();
        EXPECT_TRUE(run.Kinds("edit level").empty()) << run.Dump();
    }
}

TEST(Editor, CodesGoThroughTheClipboardAndOnlyAWinnableLevelIsPasted) {
    // First a slide onto the goal's tile (a fault), then one into the hole.
    GameRun run =
        GameRun::Play(ToEditor() + kOneMove +
                      "edit trigger 2 1 any Up 1\nedit block 2 1 2 1\nedit code\nedit paste\n"
                      "edit trigger 2 1 none\nedit trigger 0 1 any UpLeft 1\nedit block 0 1 2 1\n"
                      "edit code\nedit paste\nedit paste SwEABTIxIHAAo\nedit paste hello there\n"
                      "edit list\nedit mine\nwait 0.3\n"
                      // Deleting asks for a second press.
                      "tap mylevels.delete.1\nwait 0.2\nedit list\n"
                      "tap mylevels.delete.1\nwait 0.2\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.Dump();
    const auto clipboard = run.Kinds("clipboard");
    ASSERT_EQ(clipboard.size(), 2u) << run.Dump();
    EXPECT_TRUE(run.Has("edit code " + clipboard[1].substr(std::string("clipboard ").size())));
    EXPECT_TRUE(run.InOrder({"edit paste refused editor_fault_level_at",
                             "edit check solvable 1 moves 2 positions", "edit paste 1 My level 1",
                             "edit paste refused the code is cut short; copy all of it",
                             "edit paste refused this is not a Kingsway level code",
                             "edit level 1 0 stars My level 1"}))
        << run.Dump();
    EXPECT_EQ(run.Kinds("edit level").size(), 2u) << run.Dump();
    EXPECT_TRUE(run.InOrder(
        {"edit level 1 0 stars My level 1", "edit level 1 0 stars My level 1", "edit delete 1"}))
        << run.Dump();
}

TEST(Editor, APlayTestComesBackToTheEditorWhenWonAndLeavesNoResults) {
    GameRun run = GameRun::Play(ToEditor() + kOneMove +
                                "tap editor.play\nwait 0.5\nclick 1 1\nwait 0.3\nclick 0 1\n"
                                "wait 5\nedit show\ntap editor.close\ntap editor.leave.discard\n"
                                "wait 2\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.Dump();
    EXPECT_TRUE(run.InOrder({"edit play", "walk (1.0, 1.0) (2.0, 0.0)", "edit won test 1",
                             "edit back", "edit board 3x2 kxt/.r.", "edit leave asked",
                             "edit close"}))
        << run.Dump();
    for (const std::string& line : run.Kinds("prefs"))
        EXPECT_EQ(line.find("prefs Stars."), std::string::npos) << line;
    EXPECT_TRUE(run.Has("dump level=1 turn=0 gameplay=True selected=-")) << run.Dump();

    // The proven solution, played on the board by itself; asked before a check, refused.
    GameRun replay = GameRun::Play(ToEditor() + kOneMove +
                                   "tap editor.solution\ntap editor.check\nwait 0.2\n"
                                   "tap editor.solution\nwait 5\nquit\n");
    ASSERT_EQ(replay.exitCode, 0) << replay.Dump();
    EXPECT_TRUE(replay.InOrder(
        {"edit solution refused not proven", "edit check solvable 1 moves 2 positions", "edit play",
         "edit solution 1 moves", "event EndTurn (1.0, 1.0) (0.0, 1.0) [(1.0, 1.0), (0.0, 1.0)]",
         "edit won test 1", "edit back"}))
        << replay.Dump();
}

}  // namespace

TEST(Editor, NamesAreTypedIntoTheFieldWhichKeepsTheGameKeysAndRefusesAnEmptyName) {
    TempDir prefs;
    // L (the level selector) and H (a hint) pressed while typing belong to the field.
    GameRun made = GameRun::Play(ToEditor() + kOneMove +
                                     "tap editor.save\nwait 0.2\nkey RETURN\nwait 0.1\n"
                                     "type Rook\nkey L\nkey H\nkey BACKSPACE\ntype k's step\n"
                                     "key RETURN\nwait 0.2\nedit list\nquit\n",
                                 {"--prefs", prefs.path});
    ASSERT_EQ(made.exitCode, 0) << made.Dump();
    EXPECT_TRUE(made.InOrder({"edit name asked save", "edit name refused empty",
                              "edit save 1 Rook's step", "edit level 1 0 stars Rook's step"}))
        << made.Dump();
    // The selector was opened once, on the way into the editor; L never opened it again.
    const auto lines = made.Unstamped();
    const auto asked = std::find(lines.begin(), lines.end(), "edit name asked save");
    ASSERT_NE(asked, lines.end()) << made.Dump();
    EXPECT_TRUE(std::none_of(asked, lines.end(), [](const std::string& l) {
        return l.find("menu_view") != std::string::npos;
    })) << made.Dump();

    // Esc leaves the name as it was and My levels open; a name past the limit is cut there.
    // The name filled in is selected: an arrow keeps it to type on, a letter replaces it.
    const std::string tooLong(45, 'a');
    GameRun renamed =
        GameRun::Play(ToBoard() +
                          "tap hud.levels\nwait 0.5\ntap levels.mine\nwait 0.5\n"
                          "tap mylevels.rename.1\nkey RIGHT\ntype  two\nkey ESCAPE\nwait 0.2\n"
                          "tap mylevels.rename.1\nkey RIGHT\ntype  two\ntap name.ok\nwait 0.2\n"
                          "tap mylevels.rename.1\nkey RIGHT\ntype " +
                          tooLong + "\nwait 0.1\ntap name.ok\nwait 0.2\n" +
                          "tap mylevels.rename.1\ntype Fresh\ntap name.ok\nwait 0.2\n"
                          "edit list\nquit\n",
                      {"--prefs", prefs.path});
    ASSERT_EQ(renamed.exitCode, 0) << renamed.Dump();
    EXPECT_TRUE(renamed.InOrder({"edit name asked rename 1", "edit name asked rename 1",
                                 "edit rename 1 Rook's step two", "edit name refused full",
                                 "edit rename 1 Rook's step two" + std::string(25, 'a'),
                                 "edit rename 1 Fresh"}))
        << renamed.Dump();
    EXPECT_EQ(renamed.Kinds("edit rename").size(), 3u) << renamed.Dump();
}

TEST(Editor, ThePadPicksAToolPlacesAPieceAndClosesTheEditor) {
    // Down onto the first control, down onto the pieces' row (the king, beside the board's
    // large first row) and right along it to the rook, A; back left onto the board and A
    // again; B closes. No key, no pointer after the start.
    GameRun run = GameRun::Play(ToEditor() +
                                "pad DPAD_DOWN\npad DPAD_DOWN\n"
                                "pad DPAD_RIGHT\npad DPAD_RIGHT\npad DPAD_RIGHT\npad DPAD_RIGHT\n"
                                "pad A\n"
                                "pad DPAD_LEFT\npad DPAD_LEFT\npad DPAD_LEFT\npad DPAD_LEFT\n"
                                "pad DPAD_LEFT\n"
                                "pad A\npad B\nwait 0.3\npad B\nwait 0.3\npad B\n"
                                "wait 0.3\ntap editor.leave.discard\nwait 0.5\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.Dump();
    // B asks first, the level being unsaved; B again keeps editing; the answer Discard
    // closes.
    EXPECT_TRUE(run.InOrder({"edit open new 4x4", "edit piece (3, 0) rook", "edit leave asked",
                             "edit leave keep", "edit leave asked", "edit leave discard",
                             "edit close"}))
        << run.Dump();
    // The first A took the tool: one piece, where the focus stood on the board.
    EXPECT_EQ(run.Kinds("edit piece").size(), 1u) << run.Dump();
    EXPECT_TRUE(run.Kinds("edit tile").empty()) << run.Dump();
}

TEST(Editor, OwnLevelsSitUnderTheShippedOnesInTheSelectorAndTabReachesThem) {
    TempDir prefs;
    const std::string levels =
        std::string(KINGSWAY_SOURCE_DIR) + "/tests/e2e/level_files/winning_slide.json";
    GameRun made = GameRun::Play(ToEditor() + kOneMove + "edit save First\nquit\n",
                                 {"--prefs", prefs.path, "--levels", levels});
    ASSERT_EQ(made.exitCode, 0) << made.Dump();
    // Tab goes over the card's header (My levels, Puzzles, New level, close), the one shipped level,
    // then to the player's own, which scrolls into view; Enter plays it.
    GameRun played = GameRun::Play(ToBoard() +
                                       "tap hud.levels\nwait 0.5\n"
                                       "key TAB\nkey TAB\nkey TAB\nkey TAB\nkey TAB\nkey TAB\n"
                                       "key RETURN\nwait 0.5\n"
                                       "click 1 1\nwait 0.3\nclick 0 1\nwait 5\nquit\n",
                                   {"--prefs", prefs.path, "--levels", levels});
    ASSERT_EQ(played.exitCode, 0) << played.Dump();
    EXPECT_TRUE(played.InOrder({"edit play 1 First", "walk (1.0, 1.0) (2.0, 0.0)",
                                "prefs Stars.100001 3", "edit won 1 1 moves 3 stars"}))
        << played.Dump();
}

TEST(Editor, ClosingTheWindowOverAnUnsavedLevelAsksFirst) {
    // Keep editing stays; Discard quits; Save quits once saved; a second close while it
    // asks quits (the draft keeps the level); nothing unsaved: no question.
    struct Case {
        const char* answer;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"tap editor.leave.keep\nedit closewindow\nedit closewindow\n",
         {"edit leave asked", "edit quit asked", "edit leave keep", "edit quit asked", "edit quit"}},
        {"tap editor.leave.discard\n",
         {"edit quit asked", "edit leave discard", "edit close", "edit quit"}},
        {"tap editor.leave.save\nwait 0.2\ntype Kept\nkey RETURN\nwait 0.5\n",
         {"edit quit asked", "edit leave save", "edit save 1 Kept", "edit close", "edit quit"}},
    };
    for (const Case& c : cases) {
        TempDir prefs;
        GameRun run = GameRun::Play(ToEditor() + kOneMove + "edit closewindow\nwait 0.3\n" +
                                        c.answer + "wait 0.3\nquit\n",
                                    {"--prefs", prefs.path});
        ASSERT_EQ(run.exitCode, 0) << run.Dump();
        EXPECT_TRUE(run.InOrder(c.lines)) << c.answer << run.Dump();
    }
    GameRun clean = GameRun::Play(ToEditor() + "edit closewindow\nquit\n");
    ASSERT_EQ(clean.exitCode, 0) << clean.Dump();
    EXPECT_TRUE(clean.Has("edit quit")) << clean.Dump();
    EXPECT_FALSE(clean.Has("edit leave asked")) << clean.Dump();
}
