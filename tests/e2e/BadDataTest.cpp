/*
 * Feeds the game and its level tool faulty level files, scripts and preferences, and checks what
 * becomes of them: refusal, a logged warning, or play that goes on. The game mostly runs through
 * GameRun, whose trace lines are compared, while Validate runs the level tool through a pipe.
 * ExpectRefused joins the two, so that one expected error text checks both programs. Scripts are
 * tested by starting the game binary directly, and preferences by planting prefs.json before the
 * run. Files made at run time go into a TempDir of the test's own, so the tests share nothing but
 * constants.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameRun.h"

namespace {

const std::string kFiles = std::string(KINGSWAY_SOURCE_DIR) + "/tests/e2e/level_files/";

// What one command left behind. The exit code starts at -1, which no test expects, so a command
// that could not be started or was ended by a signal fails its check instead of passing as 0.
struct ToolRun {
    int exitCode = -1;
    std::string output;
};

// Runs the tool's validate command through the shell and collects stdout and stderr as one text.
// The single quotes keep a path with spaces one argument.
ToolRun Validate(const std::string& file) {
    const std::string command =
        std::string("'") + KINGSWAY_LEVELS_TOOL + "' validate '" + file + "' 2>&1";
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    // fread returns 0 at the end of the output, which ends the loop. The buffer has no terminator,
    // so exactly n bytes are appended. Reading to the end before pclose keeps the tool from
    // stalling on a full pipe.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
    const int status = pclose(pipe);
    // pclose gives a wait status, not the exit code: on Linux an exit with 1 arrives as 256, and
    // WEXITSTATUS turns it back into 1. That macro has a meaning only after a normal exit, hence
    // the test before it.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The game refuses the file before anything is played, with exactly `error`; the level
// tool, sharing the validator, names the same fault.
void ExpectRefused(const std::string& path, const std::string& error) {
    GameRun game = GameRun::Play("wait 1\n", {"--levels", path});
    EXPECT_NE(game.exitCode, 0) << game.Dump();
    // The whole list is compared, so a second error line fails the test just as a wrong text does.
    EXPECT_EQ(game.Kinds("error"), std::vector<std::string>{"error " + error}) << game.Dump();
    // Accepting the consent and loading a level both leave event lines, so an empty list shows
    // that neither happened.
    EXPECT_TRUE(game.Kinds("event").empty()) << game.Dump();

    const ToolRun tool = Validate(path);
    EXPECT_EQ(tool.exitCode, 1) << tool.output;
    const std::string file = std::filesystem::path(path).filename().string() + ": ";
    // Cuts the text up to and including the file name, because the tool's line is only searched
    // for the fault itself: "<dir>/levels.json: is a directory" leaves "is a directory". The
    // caller's error must hold the file name followed by a colon and a space, or the offset means
    // nothing.
    const std::string fault = error.substr(error.find(file) + file.size());
    EXPECT_NE(tool.output.find(fault), std::string::npos) << fault << "\n" << tool.output;
}

// Two of the cases hold oversized numbers that fail at different stages. The square near 1e30
// still fits a 32-bit float, so it is read and then found to be off the board; 1e300 is beyond any
// float and is refused as the field "x".
TEST(BadLevelFile, IsRefusedAtLoadWithOneLineNamingFileLevelAndSquareOrField) {
    struct Case {
        const char* file;
        std::string error;  // after "<file>: "
    };
    // The slides show how the rules divide the work. On the 3x2 board, x = 7 lies five columns
    // past the last one, x = 2, which is more than the board's width of 3, so that slide is too
    // far. The king's slide to x = -3 is exactly one width off, so it gets past that rule and
    // meets the one about the king.
    const Case cases[] = {
        {"no_king.json", "level 1: no king (\"k\")"},
        {"two_kings.json", "level 1: second king at (2, 1)"},
        {"no_goal.json", "level 1: no goal (\"t\")"},
        {"two_goals.json", "level 1: second goal at (2, 1)"},
        {"empty_list.json", "field \"levels\" is empty: there is no level to play"},
        {"duplicate_id.json",
         "level 1: field \"id\": used by 2 records; only the first is ever played"},
        {"id_gap.json",
         "level 3: field \"id\": outside 1 to 2 (the number of levels); it is never played"},
        {"trigger_off_board.json", "level 1: trigger (5, 0) is off the board"},
        {"block_off_board.json", "level 1: block square (0, 7) of trigger (2, 0) is off the board"},
        {"slides_too_far.json",
         "level 1: trigger (2, 0) block 0 slides tile (0, 1) to (7, 1), more than one board "
         "width or height off the 3x2 board"},
        {"steps_zero.json",
         "level 1: trigger (2, 0) block 0: field \"steps\" is 0; it must be 1 to 64"},
        {"steps_huge.json",
         "level 1: trigger (2, 0) block 0: field \"steps\" is 2147483647; it must be 1 to 64"},
        {"board_too_wide.json", "level 1: field \"board\": 33 columns; at most 32"},
        {"board_too_tall.json", "level 1: field \"board\": 33 rows; at most 32"},
        {"huge_square.json",
         "level 1: trigger (1000000015047466219876688855040.0, 0.0) is off the board"},
        {"king_slides_off.json",
         "level 1: trigger (2, 0) block 0 slides the king's tile (0, 0) off the board to "
         "(-3, 0); the king could never reach the goal"},
        {"goal_slides_off.json",
         "level 1: trigger (2, 0) block 0 slides the goal (2, 1) off the board to (2, 2); the "
         "king could never reach it"},
        {"two_blocks_over_goal.json",
         "level 1: block square (1, 1) of trigger (2, 0) is also in block 0, which slides "
         "separately"},
        {"slides_onto_tile.json",
         "level 1: trigger (2, 0) slides tile (0, 1) onto (1, 1), where another tile stands"},
        {"slides_onto_same.json",
         "level 1: trigger (2, 0) slides tiles (0, 1) and (1, 1) onto the same square (1, 0)"},
        {"beyond_float.json",
         "level 1: field \"x\": number 1e+300 is out of range (at "
         "movables[0].blocks[0].pieces[0])"},
    };
    for (const Case& c : cases) {
        // Failures inside ExpectRefused are reported at the helper's lines; the trace adds which
        // file was being tried.
        SCOPED_TRACE(c.file);
        // Faults in the content are reported under the bare file name. Faults of the file itself,
        // in the tests below, carry the full path.
        ExpectRefused(kFiles + "bad/" + c.file, std::string(c.file) + ": " + c.error);
    }
}

TEST(BadLevelFile, ADirectoryIsNamedAsOne) {
    TempDir dir;
    const std::string path = dir.path + "/levels.json";
    std::filesystem::create_directory(path);
    ExpectRefused(path, path + ": is a directory");
}

// Files that would block in open(), never end, or cost memory out of all proportion.
TEST(BadLevelFile, AnythingButAModestRegularTextFileIsRefusedNamingIt) {
    TempDir dir;
    const std::string fifo = dir.path + "/fifo.json";
    // ASSERT, because without the FIFO the game would complain of a missing file and the failure
    // would point at the wrong cause.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    ExpectRefused(fifo, fifo + ": is a FIFO, not a regular file");
    ExpectRefused("/dev/zero", "/dev/zero: is a character device, not a regular file");

    const std::string huge = dir.path + "/huge.json";
    {
        std::ofstream out(huge, std::ios::binary);
        // The text before the padding is a complete level list of 38 characters, so only the size
        // can be at fault: 8 << 20 is 8388608 spaces, which puts the file 38 bytes over 8 MB. The
        // inner block closes the stream before the game reads the file.
        out << R"({"levels": [{"id": 1, "board": "kt"}]})" << std::string(8 << 20, ' ');
    }
    ExpectRefused(huge, huge + ": larger than 8 MB, the most this file may hold");

    const std::string nul = dir.path + "/nul.json";
    {
        std::ofstream out(nul, std::ios::binary);
        // The NUL goes out as a char, since a streamed string literal would stop at it. The 38
        // characters before it take offsets 0 to 37, hence the offset 38 in the expected error.
        out << R"({"levels": [{"id": 1, "board": "kt"}]})" << '\0' << R"(, "junk")";
    }
    ExpectRefused(nul, nul + ": holds a NUL byte at offset 38; it is not a text file");

    const std::string many = dir.path + "/many.json";
    {
        std::ofstream out(many, std::ios::binary);
        out << R"({"levels": [)";
        // The ids run from 1 without a gap, and at under 30 characters a record the file stays
        // near 0.3 MB. That leaves only the count, one above 10000, to be refused.
        for (int i = 1; i <= 10'001; ++i)
            out << (i > 1 ? "," : "") << R"({"id": )" << i << R"(, "board": "kt"})";
        out << "]}";
    }
    ExpectRefused(many, "many.json: field \"levels\": 10001 levels; at most 10000");
}

TEST(BadLevelFile, WarningsGoToTheLogAndTheToolButTheLevelPlays) {
    // Written as the tool prints them. The ten columns are x = 0 to 9, and in row 0 the last of
    // them, (9, 0), is the carriage return itself.
    const std::vector<std::string> warnings = {
        "warning: level 1: 10 columns; at most 8 fit a phone screen",
        "warning: level 1: character \"a\" at (2, 0) is a plain tile (plain tiles are written "
        "\".\")",
        "warning: level 1: field \"board\": row 0 ends in a carriage return, which is a plain "
        "tile at (9, 0)",
        "warning: level 1: character \"\u00e9\" at (8, 1) is a plain tile (plain tiles are "
        "written \".\")",
        "warning: level 1: trigger (2, 0) block 0 has no squares: it moves nothing",
    };
    const std::string path = kFiles + "warnings.json";
    GameRun game = GameRun::Play(
        "wait 0.5\ntap intro\nwait 2.2\ntap consent.accept\nwait 1.5\n"
        "dump\n",
        {"--levels", path});
    EXPECT_EQ(game.exitCode, 0) << game.Dump();
    EXPECT_TRUE(game.Kinds("error").empty()) << game.Dump();
    for (const std::string& w : warnings) {
        // The game puts the file name after the prefix. Dropping the 9 characters of "warning: "
        // turns "warning: level 1: 10 columns" into "log warning: warnings.json: level 1: 10
        // columns".
        const std::string logged = "log warning: warnings.json: " + w.substr(9);
        EXPECT_TRUE(game.Has(logged)) << logged << "\n" << game.Dump();
    }
    // Counted by characters: "é" is square (8, 1), the carriage return square (9, 1).
    EXPECT_TRUE(game.Has("dump tile (9.0, 1.0) plain -")) << game.Dump();

    const ToolRun tool = Validate(path);
    EXPECT_EQ(tool.exitCode, 0) << tool.output;
    for (const std::string& w : warnings)
        EXPECT_NE(tool.output.find(w + "\n"), std::string::npos) << w << "\n" << tool.output;
}

TEST(BadLevelFile, AFaultTheGamePlaysThroughIsLoggedAndOnlyTheToolRefusesIt) {
    const std::string path = kFiles + "never_fires.json";
    const std::string fault = "level 1: trigger (2.5, 0.0) lies between squares and never fires";
    // The two clicks make the one move that wins, so the level is played to its end although its
    // trigger never fires.
    GameRun game = GameRun::Play(
        "wait 0.5\ntap intro\nwait 2.2\ntap consent.accept\nwait 1.5\n"
        "click 1 0\nwait 0.2\nclick 1 1\nwait 4\n",
        {"--levels", path});
    EXPECT_EQ(game.exitCode, 0) << game.Dump();
    EXPECT_TRUE(game.Kinds("error").empty()) << game.Dump();
    EXPECT_TRUE(game.Has("log never_fires.json: " + fault)) << game.Dump();
    EXPECT_TRUE(game.Has("event OnLevelEnd ZVB1.1 True 1")) << game.Dump();

    const ToolRun tool = Validate(path);
    // Unlike the warnings above, this counts as a fault for the tool, hence 1 for a file the game
    // has just played.
    EXPECT_EQ(tool.exitCode, 1) << tool.output;
    EXPECT_NE(tool.output.find(fault + "\n"), std::string::npos) << tool.output;
}

// Level 1 can never be won (a hole parts the king from the goal): the player is told, and
// level 2 opens, so progress never stops there. Progress already further on stays.
TEST(UnwinnableLevel, SaysSoOnScreenAndOpensTheNextLevel) {
    const std::string path = kFiles + "unwinnable.json";
    // The script makes no move on the board: the message and the new progress have to come from
    // loading the level alone.
    GameRun game = GameRun::Play(ToBoard() + "texts\ndump\n", {"--levels", path});
    EXPECT_EQ(game.exitCode, 0) << game.Dump();
    EXPECT_TRUE(game.Has("text level_unwinnable This level cannot be won: the next one is open"))
        << game.Dump();
    EXPECT_TRUE(game.Has("dump progress 2")) << game.Dump();
    EXPECT_TRUE(game.Has("prefs UserLevel 2")) << game.Dump();

    // A winnable level says nothing of the kind.
    GameRun starter = GameRun::Play(ToBoard() + "texts\ndump\n", {"--levels", kStarterLevels});
    EXPECT_EQ(starter.exitCode, 0) << starter.Dump();
    for (const std::string& line : starter.Kinds("text"))
        EXPECT_EQ(line.find("level_unwinnable"), std::string::npos) << line;
    EXPECT_TRUE(starter.Has("dump progress 1")) << starter.Dump();
}

TEST(BadScript, AnythingButAReadableRegularFileIsAUsageError) {
    TempDir dir;
    const std::string fifo = dir.path + "/fifo.txt";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::string huge = dir.path + "/huge.txt";
    // One byte over the limit: (1 << 20) + 1 is 1048577. The temporary stream closes at the end of
    // the statement, so the file is complete before the game starts.
    std::ofstream(huge, std::ios::binary) << std::string((1 << 20) + 1, '#');
    struct Case {
        std::string path, reason;
    };
    const Case cases[] = {
        {dir.path, "is a directory"},
        {dir.path + "/missing.txt", "No such file or directory"},
        {fifo, "is a FIFO, not a regular file"},  // would block in open() for ever
        {"/dev/zero", "is a character device, not a regular file"},
        {huge, "larger than 1 MB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The game is started directly because the script's path is under test here, while
        // GameRun::Play takes the script's text. The pipe is read as in Validate, and an early
        // return leaves the exit code at -1.
        const ToolRun run = [&] {
            const std::string command = std::string("'") + KINGSWAY_BINARY +
                                        "' --headless --script '" + c.path + "' 2>&1";
            ToolRun r;
            FILE* pipe = popen(command.c_str(), "r");
            if (!pipe) return r;
            char buffer[4096];
            for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
                r.output.append(buffer, n);
            const int status = pclose(pipe);
            r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            return r;
        }();
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find("cannot read script: " + c.path + ": "), std::string::npos)
            << run.output;
        EXPECT_NE(run.output.find(c.reason), std::string::npos) << run.output;
    }
}

// One value the game cannot use costs only that value: progress and language stay.
TEST(BadPrefsFile, AWrongTypedValueIsDroppedAloneAndProgressIsKept) {
    TempDir prefs;
    const std::string file = prefs.path + "/prefs.json";
    // Two values are unusable in different ways: a string where a number belongs, and 7.5 where 1
    // is the most. GDPR 1 is the stored consent, so the script below has no consent to accept.
    std::ofstream(file) << R"({"ints": {"UserLevel": 2, "GDPR": 1},
        "floats": {"SettingsMusicVolume": "loud", "SettingsEffectsVolume": 7.5},
        "strings": {"Language": "de"}})";
    GameRun game = GameRun::Play("wait 0.5\ntap intro\nwait 2.2\nwait 1.5\ndump\n",
                                 {"--prefs", prefs.path, "--levels", kStarterLevels});
    EXPECT_EQ(game.exitCode, 0) << game.Dump();
    EXPECT_TRUE(game.Kinds("error").empty()) << game.Dump();
    EXPECT_TRUE(game.Has("log Preferences file " + file +
                         ": \"SettingsMusicVolume\" in \"floats\" has the wrong type; dropped, "
                         "the other settings are kept"))
        << game.Dump();
    EXPECT_TRUE(game.Has("log Preferences file " + file +
                         ": \"SettingsEffectsVolume\" in \"floats\" is 7.5, outside 0 to 1; "
                         "dropped, the other settings are kept"))
        << game.Dump();
    EXPECT_TRUE(game.Has("dump progress 2")) << game.Dump();
    EXPECT_TRUE(game.Has("language de")) << game.Dump();
    // The file as a whole still counts as readable, so no copy of it may be set aside.
    EXPECT_FALSE(std::filesystem::exists(file + ".corrupt-1"));
}

TEST(BadPrefsFile, ADirectoryStartsTheGameOnDefaultsWithOneErrorAndItPlaysOn) {
    TempDir prefs;
    const std::string file = prefs.path + "/prefs.json";
    std::filesystem::create_directory(file);
    GameRun game =
        GameRun::Play("wait 0.5\ntap intro\nwait 2.2\ntap consent.accept\nwait 1.5\ndump\n",
                      {"--prefs", prefs.path, "--levels",
                       std::string(KINGSWAY_SOURCE_DIR) + "/assets/levels_test/starter.json"});
    EXPECT_EQ(game.exitCode, 0) << game.Dump();
    // An error line does not have to end the game: exactly one is expected here, next to an exit
    // code of 0.
    EXPECT_EQ(game.Kinds("error"),
              std::vector<std::string>{"error Preferences file " + file +
                                       " is a directory; starting from defaults, and nothing is "
                                       "saved this run"})
        << game.Dump();
    EXPECT_TRUE(game.Has("dump progress 1")) << game.Dump();
    EXPECT_TRUE(std::filesystem::is_directory(file));
    // Still an empty directory after play, so the run neither replaced it nor wrote into it.
    EXPECT_TRUE(std::filesystem::is_empty(file));
}

}  // namespace
