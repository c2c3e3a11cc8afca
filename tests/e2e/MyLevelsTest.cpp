// The player's own levels as a player reaches them: every one listed and reachable by
// keys, and none, however its file was written, able to stop the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "GameRun.h"

namespace {

const char* const kCode = "SwEABTIxIHQAxsGWaQ";  // the one-move level of the editor's tests

std::string ToMine() {
    return ToBoard() + "tap hud.levels\nwait 0.5\ntap levels.mine\nwait 0.5\n";
}

std::string Keys(const std::string& key, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += "key " + key + "\n";
    return out;
}

// Tab stops in My levels: New level, Paste code and Close, then five per row (play, edit,
// rename, copy code, delete). The presses that bring the focus onto `button` of row `row`.
int TabsTo(int row, int button) {
    return 3 + 5 * row + button + 1;
}

TEST(MyLevelsScreen, TwelveLevelsAreEachListedScrolledToRenamedCopiedAndDeletedByKeys) {
    TempDir prefs;
    std::string script = ToBoard() + "tap hud.levels\nwait 0.5\ntap levels.new\nwait 0.5\n";
    for (int i = 1; i <= 6; ++i)
        script += "edit new 3 2\nedit piece 0 0 king\nedit goal 2 0\nedit tile 1 0 hole\n"
                  "edit piece 1 1 rook\nedit save Saved " + std::to_string(i) + "\n";
    for (int i = 1; i <= 6; ++i) script += std::string("edit paste ") + kCode + "\n";
    script += "edit close\nwait 0.5\ntap hud.levels\nwait 0.5\ntap levels.mine\nwait 0.5\n"
              "edit rows\n";
    for (int r = 0; r < 12; ++r)
        script += Keys("TAB", TabsTo(r, 2)) + "key RETURN\nwait 0.2\ntype Renamed " +
                  std::to_string(r) + "\nkey RETURN\nwait 0.2\nedit rows\n";
    // Copy code leaves the focus where it is: five stops on is the next row's.
    script += Keys("TAB", TabsTo(0, 3)) + "key RETURN\n";
    for (int r = 1; r < 12; ++r) script += Keys("TAB", 5) + "key RETURN\nwait 0.1\n";
    script += "texts\n";
    // Delete of the last row, pressed, then a Tab away and back: the press after that arms
    // it again rather than deleting, and the one straight after deletes.
    script += "key TAB\nkey RETURN\ntexts\nkey TAB\nkey SHIFT+TAB\nkey RETURN\nwait 0.1\n"
              "edit list\nkey RETURN\nwait 0.1\n";
    for (int r = 10; r >= 0; --r)
        script += Keys("TAB", TabsTo(r, 4)) + "key RETURN\nkey RETURN\nwait 0.1\n";
    script += "edit rows\nedit list\nquit\n";

    GameRun run = GameRun::Play(script, {"--prefs", prefs.path});
    ASSERT_EQ(run.exitCode, 0) << run.Dump();
    EXPECT_EQ(run.Kinds("edit save").size(), 6u) << run.Dump();
    EXPECT_EQ(run.Kinds("edit paste").size(), 6u) << run.Dump();
    // Every row listed; the first six in view, the rest below it at first.
    const auto rows = run.Kinds("edit row");
    ASSERT_GE(rows.size(), 12u) << run.Dump();
    EXPECT_EQ(rows[0], "edit row shown Saved 1");
    EXPECT_EQ(rows[11], "edit row off My level 12");
    for (int r = 0; r < 12; ++r) {
        SCOPED_TRACE(r);
        const std::string name = "Renamed " + std::to_string(r);
        EXPECT_TRUE(run.Has("edit rename " + std::to_string(r + 1) + " " + name)) << run.Dump();
        // Renamed by the keys, it was scrolled into view to get there.
        EXPECT_TRUE(run.Has("edit row shown " + name)) << run.Dump();
    }
    EXPECT_TRUE(run.Has("edit row off Renamed 0")) << run.Dump();  // scrolled away again
    EXPECT_EQ(run.Kinds("edit code").size(), 12u) << run.Dump();
    EXPECT_TRUE(run.Has("text editor_copied Copied")) << run.Dump();
    EXPECT_TRUE(run.Has("text editor_delete_sure Sure?")) << run.Dump();
    const auto deletes = run.Kinds("edit delete");
    ASSERT_EQ(deletes.size(), 12u) << run.Dump();
    EXPECT_EQ(deletes.front(), "edit delete 12");
    EXPECT_EQ(deletes.back(), "edit delete 1");
    // All twelve were still there after the press that no longer counted; none at the end.
    EXPECT_EQ(run.Kinds("edit level").size(), 12u) << run.Dump();
}

// Levels a hostile or damaged file holds: listed, and each refused at Play with the
// level file's own words, the game going on.
TEST(MyLevelsScreen, NoLevelTheFileCanHoldStopsTheGame) {
    TempDir prefs;
    std::ofstream(std::filesystem::path(prefs.path) / "mylevels.json") << R"({"version": 1,
      "nextId": 2147483647, "levels": [
        {"id": 1, "name": "Slides onto the king", "board": ".k.t\nr...\n....",
         "movables": [{"targetPiece": "Any", "trigger": {"x": 1, "y": 1},
                       "blocks": [{"steps": 1, "direction": "Right", "pieces": [{"x": 0, "y": 0}]}]}]},
        {"id": 2, "name": "Upper case", "board": "KR.T"},
        {"id": 3, "name": "No goal", "board": "k.r"},
        {"id": 2147483647, "name": "Too far", "board": "kt"}]})";
    GameRun run = GameRun::Play(ToMine() +
                                    "edit rows\ntap mylevels.play.1\nwait 0.3\nclick 0 1\n"
                                    "wait 0.3\nclick 1 1\nwait 2\n"
                                    "tap mylevels.play.3\n"
                                    "wait 0.3\n" + std::string("edit paste ") + kCode +
                                    "\nwait 0.2\nedit rows\ndump\nquit\n",
                                {"--prefs", prefs.path});
    ASSERT_EQ(run.exitCode, 0) << run.Dump();
    EXPECT_TRUE(run.InOrder(
        {"edit row shown No goal",
         "edit play refused trigger (1, 1) slides tile (0, 0) onto (1, 0), where another tile "
         "stands",
         "edit play refused no goal (\"t\")", "edit paste 4 My level 3",
         "edit row shown My level 3"}))
        << run.Dump();
    // Upper-case letters are read as written ("K" no king, "T" no goal): the level is kept
    // aside at the start, named, and never listed.
    EXPECT_FALSE(run.Has("edit row shown Upper case")) << run.Dump();
    EXPECT_FALSE(run.Has("edit row off Upper case")) << run.Dump();
    EXPECT_TRUE(run.Has("edit mine aside \"Upper case\" cannot be edited: square (0, 0) holds "
                        "\"K\": board letters are lower case (\"k\" the king, \"t\" the goal, "
                        "\"x\" a hole)"))
        << run.Dump();
    // A name too long for its place is cut with an ellipsis before the stars.
    EXPECT_TRUE(run.Has("edit row shown Slides onto the\u2026")) << run.Dump();
    EXPECT_TRUE(run.Kinds("walk").empty()) << run.Dump();
    // The entry with an id past the last one is kept aside in the file, not lost.
    std::ifstream in(std::filesystem::path(prefs.path) / "mylevels.json");
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(file.find("Too far"), std::string::npos);
    EXPECT_NE(file.find("Upper case"), std::string::npos);
    EXPECT_NE(file.find("setAside"), std::string::npos);
}

TEST(MyLevelsScreen, CloseFromTheEditorOpenedHereComesBackHere) {
    TempDir prefs;
    GameRun run = GameRun::Play(ToMine() + "tap mylevels.new\nwait 0.3\ntap editor.close\n"
                                           "wait 0.3\nedit rows\ntap mylevels.close\nwait 0.5\n"
                                           "tap hud.levels\nwait 0.5\ntap levels.new\nwait 0.3\n"
                                           "tap editor.close\nwait 0.3\nquit\n",
                                {"--prefs", prefs.path});
    ASSERT_EQ(run.exitCode, 0) << run.Dump();
    EXPECT_TRUE(run.InOrder({"edit mine 0", "edit open new 4x4", "edit close", "edit mine 0",
                             "edit open new 4x4", "edit close"}))
        << run.Dump();
    EXPECT_EQ(run.Kinds("edit mine").size(), 2u) << run.Dump();
}

}  // namespace

namespace {

std::string ToEditorNew() {
    return ToBoard() + "tap hud.levels\nwait 0.5\ntap levels.new\nwait 0.5\n";
}

TEST(MyLevelsScreen, TheUnsavedLevelIsKeptWhenTheEditorClosesAndWhenTheGameDoes) {
    TempDir prefs;
    // Made, then Close asks; Esc keeps editing; L opens the level selector over it without a
    // word, and New level there brings the level back, not an empty board.
    GameRun made = GameRun::Play(ToEditorNew() +
                                     "tap editor.tool.king\ntap editor.square.0.0\n"
                                     "tap editor.tool.goal\ntap editor.square.3.3\n"
                                     "tap editor.close\nwait 0.3\nkey ESCAPE\nwait 0.3\n"
                                     "key L\nwait 0.5\ntap levels.new\nwait 0.3\nedit show\n"
                                     "edit piece 1 1 rook\nquit\n",
                                 {"--prefs", prefs.path});
    ASSERT_EQ(made.exitCode, 0) << made.Dump();
    EXPECT_TRUE(made.InOrder({"edit open new 4x4", "edit leave asked", "edit leave keep",
                              "edit open draft 4x4",
                              "edit board 4x4 k.../..../..../...t"}))
        << made.Dump();
    // The next start: the level as it was at the quit, the edit of the last frame with it.
    GameRun again = GameRun::Play(ToEditorNew() + "edit show\ntap editor.discard\nedit show\nquit\n",
                                  {"--prefs", prefs.path});
    ASSERT_EQ(again.exitCode, 0) << again.Dump();
    EXPECT_TRUE(again.InOrder({"edit draft kept 4x4", "edit open draft 4x4",
                               "edit board 4x4 k.../.r../..../...t", "edit discard",
                               "edit board 4x4 ..../..../..../...."}))
        << again.Dump();
    // Thrown away on purpose, it stays away.
    GameRun last = GameRun::Play(ToEditorNew() + "edit show\nquit\n", {"--prefs", prefs.path});
    ASSERT_EQ(last.exitCode, 0) << last.Dump();
    EXPECT_TRUE(last.Kinds("edit draft").empty()) << last.Dump();
    EXPECT_TRUE(last.Has("edit open new 4x4")) << last.Dump();

    // Save on leaving: named, saved, and the editor closes; nothing is asked next time.
    GameRun saved = GameRun::Play(ToEditorNew() +
                                      "edit size 3 2\nedit piece 0 0 king\nedit goal 2 0\n"
                                      "edit tile 1 0 hole\nedit piece 1 1 rook\n"
                                      "tap editor.close\nwait 0.3\ntap editor.leave.save\n"
                                      "wait 0.3\ntype Kept\nkey RETURN\nwait 0.5\nquit\n",
                                  {"--prefs", prefs.path});
    ASSERT_EQ(saved.exitCode, 0) << saved.Dump();
    EXPECT_TRUE(saved.InOrder({"edit leave asked", "edit leave save", "edit name asked save",
                               "edit save 1 Kept", "edit close"}))
        << saved.Dump();
}

}  // namespace

// Each row shows the par its check proved, saved or pasted, beside the best once won; a
// level in the file with no par known shows none.
TEST(MyLevelsScreen, EachRowShowsItsParWhenKnown) {
    TempDir prefs;
    std::ofstream(std::filesystem::path(prefs.path) / "mylevels.json")
        << R"({"version": 1, "nextId": 2, "levels": [{"id": 1, "name": "Old", "board": "kxt\n.r."}]})";
    GameRun run = GameRun::Play(
        ToMine() + "edit new 3 2\nedit piece 0 0 king\nedit goal 2 0\nedit tile 1 0 hole\n"
                   "edit piece 1 1 rook\nedit save Saved\nedit paste " + kCode + "\n"
                   "edit close\nwait 0.3\nedit mine\nwait 0.3\ntap mylevels.play.2\nwait 0.3\n"
                   "click 1 1\nwait 0.3\nclick 0 1\nwait 5\nedit mine\nwait 0.3\nedit scores\nquit\n",
        {"--prefs", prefs.path});
    ASSERT_EQ(run.exitCode, 0) << run.Dump();
    EXPECT_EQ(run.Kinds("edit score"),
              (std::vector<std::string>{"edit score Old: ", "edit score Saved: Best: 1 moves \u00b7 Par: 1",
                                        "edit score My level 3: Par: 1"}))
        << run.Dump();
}
