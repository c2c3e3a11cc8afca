/*
 * Plays generated puzzles through the real game and checks its output against the command-line
 * level tool. The tool supplies the puzzle record, its code and a shortest solution as click
 * commands; those clicks are then put into a game script. Since the solution is worked out from
 * the tool's or the decoded puzzle and not from the game's board, a win also shows that both hold
 * the same position. Runs that share a settings folder act as restarts of one installation, so
 * their order matters, and the date passed to each run decides which daily it sees.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "GameRun.h"

namespace {

const std::string kShipped = std::string(KINGSWAY_SOURCE_DIR) + "/assets/levels.json";

// The arguments go into the command line as they are, so callers put their own quotes around
// paths.
std::string Tool(const std::string& args) {
    return CaptureOutput(std::string("'") + KINGSWAY_LEVELS_TOOL + "' " + args);
}

// The clicks that win a level record (the tool's shortest solution), the level written to
// `folder` to be solved there.
std::string WinningClicks(const nlohmann::json& record, const std::string& folder) {
    nlohmann::json level = record;
    // The script command below asks for level 1, whatever id the record came with.
    level["id"] = 1;
    const std::string file = folder + "/puzzle.json";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the tool reads it. Each call overwrites the previous puzzle in that folder.
    std::ofstream(file) << nlohmann::json{{"levels", {level}}}.dump();
    std::istringstream lines(Tool("script '" + file + "' --level 1"));
    std::string line, clicks;
    while (std::getline(lines, line))
        if (!line.empty() && line[0] != '#') clicks += line + "\n";
    return clicks;
}

struct Printed {
    nlohmann::json record;
    std::string code;
};

// What `kingsway-levels daily DAY` prints: the level's record and its code.
Printed Daily(const std::string& day) {
    Printed p;
    std::istringstream lines(Tool("daily " + day + " --levels '" + kShipped + "'"));
    std::string line;
    while (std::getline(lines, line)) {
        // Lines are told apart by how they start. If neither kind turns up, the record stays null
        // and the code empty.
        if (line.rfind("{", 0) == 0) p.record = nlohmann::json::parse(line);
        if (line.rfind("code ", 0) == 0) p.code = line.substr(5);
    }
    return p;
}

GameRun SolveDaily(const std::string& day, const std::string& prefs, const std::string& folder) {
    const Printed p = Daily(day);
    // The texts are dumped while the result is on screen, and the result command comes after them.
    return GameRun::Play(ToBoard() + "puzzle daily\nwait 0.5\n" + WinningClicks(p.record, folder) +
                             "wait 8\ntexts\npuzzle result\nquit\n",
                         {"--prefs", prefs, "--date", day});
}

// A missing file reads as an empty string, so a search in it finds nothing.
std::string PrefsText(const std::string& folder) {
    std::ifstream in(folder + "/prefs.json");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(Puzzle, TheDailyIsTheToolsAndItsStreakOutlivesARestartButNotASkippedDay) {
    TempDir prefs, work;
    const Printed monday = Daily("2027-01-04");
    ASSERT_FALSE(monday.code.empty());

    GameRun first = SolveDaily("2027-01-04", prefs.path, work.path);
    ASSERT_EQ(first.exitCode, 0) << first.Dump();
    EXPECT_TRUE(first.Has("puzzle daily 2027-01-04 medium par=10 code=" + monday.code))
        << first.Dump();
    // The escaped bytes are three UTF-8 stars, matching stars=3. The log shows the clipboard's
    // line break as a backslash and an n.
    EXPECT_TRUE(first.InOrder({"puzzle solved daily 2027-01-04 moves=10 par=10 stars=3 streak=1",
                               "text puzzle_streak_one Streak: 1 day",
                               "clipboard Kingsway daily 2027-01-04: 10 moves, par 10, \xE2\x98\x85"
                               "\xE2\x98\x85\xE2\x98\x85\\n" +
                                   monday.code}))
        << first.Dump();

    // The next day, after a restart: the streak goes on.
    GameRun second = SolveDaily("2027-01-05", prefs.path, work.path);
    ASSERT_EQ(second.exitCode, 0) << second.Dump();
    EXPECT_TRUE(second.Has("text puzzle_streak Streak: 2 days")) << second.Dump();

    // A day missed: the streak starts again, and the days solved stay solved.
    GameRun skipped = GameRun::Play(ToBoard() + "puzzle open\nwait 0.5\ntexts\nquit\n",
                                    {"--prefs", prefs.path, "--date", "2027-01-07"});
    ASSERT_EQ(skipped.exitCode, 0) << skipped.Dump();
    // The 6th was not solved, so the streak stands at 0 until the 7th is.
    EXPECT_TRUE(skipped.Has("text puzzle_daily_open 2027-01-07 · Medium · streak 0"))
        << skipped.Dump();
    GameRun third = SolveDaily("2027-01-07", prefs.path, work.path);
    ASSERT_EQ(third.exitCode, 0) << third.Dump();
    EXPECT_TRUE(third.Has("text puzzle_streak_one Streak: 1 day")) << third.Dump();

    // The clock set back two days loses nothing: that day is still solved, its streak as it was.
    GameRun back = GameRun::Play(ToBoard() + "puzzle open\nwait 0.5\ntexts\nquit\n",
                                 {"--prefs", prefs.path, "--date", "2027-01-05"});
    ASSERT_EQ(back.exitCode, 0) << back.Dump();
    // The streak is counted back from the date shown: the 4th and 5th make 2, and the later solve
    // on the 7th does not enter into it.
    EXPECT_TRUE(back.Has("text puzzle_daily_solved 2027-01-05 solved · streak 2")) << back.Dump();
    EXPECT_NE(PrefsText(prefs.path).find("2027-01-04,2027-01-05,2027-01-07"), std::string::npos)
        << PrefsText(prefs.path);
}

TEST(Puzzle, AFreshHardPuzzleIsPlayedAndSavedToMyLevels) {
    TempDir first, second, work;
    // Headless runs draw fresh puzzles from one sequence: a new settings folder, the same
    // first puzzle.
    GameRun made = GameRun::Play(ToBoard() + "puzzle new hard\nwait 0.5\nquit\n",
                                 {"--prefs", first.path});
    ASSERT_EQ(made.exitCode, 0) << made.Dump();
    std::string code, opened, par;
    for (const std::string& line : made.Kinds("puzzle"))
        if (line.rfind("puzzle new hard par=", 0) == 0) {
            // The whole line is kept, so the second run must open with the same par and code.
            opened = line;
            code = line.substr(line.find("code=") + 5);
            // The prefix is 20 characters long, so the number runs from there to the next space:
            // "par=12 code=" gives "12".
            par = line.substr(20, line.find(' ', 20) - 20);
        }
    ASSERT_FALSE(code.empty()) << made.Dump();
    const nlohmann::json decoded = nlohmann::json::parse(Tool("decode " + code));
    const std::string clicks = WinningClicks(decoded["levels"][0], work.path);

    // A second, empty settings folder brings up the same first puzzle, which the clicks were
    // solved for. As they are a shortest solution, the moves are expected to equal par.
    GameRun played = GameRun::Play(ToBoard() + "puzzle new hard\nwait 0.5\n" + clicks +
                                       "wait 8\npuzzle save\nwait 0.5\npuzzle copy\n"
                                       "tap puzzle.done\nwait 1\nedit list\nquit\n",
                                   {"--prefs", second.path});
    ASSERT_EQ(played.exitCode, 0) << played.Dump();
    EXPECT_TRUE(played.InOrder({opened,
                                "puzzle solved new moves=" + par + " par=" + par + " stars=3",
                                "puzzle save " + code, "edit paste 1 My level 1",
                                "clipboard " + code, "puzzle code " + code,
                                "edit level 1 0 stars My level 1"}))
        << played.Dump();
    EXPECT_NE(PrefsText(second.path).find("Stars.200000"), std::string::npos);
    std::ifstream mine(second.path + "/mylevels.json");
    EXPECT_TRUE(mine.good());
}

TEST(Puzzle, ScriptCommandsItCannotRunAreErrors) {
    // An unknown difficulty, a word in place of a date, a day February lacks, an unknown
    // subcommand and none at all. Each gets its own run, so one failure cannot hide another.
    for (const char* line : {"puzzle new extreme", "puzzle daily now", "puzzle date 2027-02-30",
                             "puzzle fly", "puzzle"}) {
        GameRun run = GameRun::Play(std::string(line) + "\nquit\n");
        EXPECT_NE(run.exitCode, 0) << line;
    }
}
