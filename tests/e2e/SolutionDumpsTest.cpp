// Plays the level tool's solution of every shipped level through the real game, dumping the
// board after each move, and replays the same moves on a match of its own: every piece and
// tile the game shows must be where the match has it, trigger flags included. The scene
// only draws; if it ever kept a board of its own, this is where the two would part.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "GameRun.h"
#include "engine/core/TextAsset.h"
#include "engine/core/TextForm.h"
#include "level/FileUtils.h"
#include "level/LevelCollection.h"
#include "rules/Match.h"

namespace {

const std::string kLevels = std::string(KINGSWAY_SOURCE_DIR) + "/assets/levels.json";

const LevelCollection& Shipped() {
    static const LevelCollection levels =
        FileUtils::LoadJsonFile<LevelCollection>(TextAsset::FromFile(kLevels));
    return levels;
}

std::vector<int> ShippedIds() {
    std::vector<int> ids;
    for (const LevelModel& level : Shipped().levels) ids.push_back(level.id);
    return ids;
}

// The board lines of a dump, as the trace writes them.
std::vector<std::string> BoardLines(const Match& match) {
    std::vector<std::string> lines;
    for (int t = 0; t < match.TileCount(); ++t)
        if (match.PieceOn(t) != 0)
            lines.push_back("dump piece " + std::string(1, match.PieceOn(t)) + " " +
                            text::ToText(match.SquareOf(t)));
    for (int t = 0; t < match.TileCount(); ++t) {
        const int movable = match.MovableOf(t);
        const char* role = match.IsGoal(t) ? "goal" : movable >= 0 ? "trigger" : "plain";
        lines.push_back("dump tile " + text::ToText(match.SquareOf(t)) + " " + role + " " +
                        (match.TriggerActive(movable) ? "Active" : "-"));
    }
    return lines;
}

class SolutionDumps : public ::testing::TestWithParam<int> {};

TEST_P(SolutionDumps, EveryBoardOnScreenIsTheMatchs) {
    const int id = GetParam();
    const std::string solution =
        CaptureOutput(std::string("'") + KINGSWAY_LEVELS_TOOL + "' script '" + kLevels +
                      "' --level " + std::to_string(id));
    const LevelModel* level = Shipped().GetLevel(id);
    ASSERT_NE(level, nullptr);
    Match match(*level);

    // The tool's clicks, two per move, with a dump once each move has settled.
    std::string script = ToBoard();
    std::vector<std::vector<std::string>> expected;
    std::istringstream in(solution);
    std::string line;
    std::vector<Vec2> clicks;
    const std::regex click("click (\\d+) (\\d+)");
    std::smatch m;
    while (std::getline(in, line)) {
        if (!std::regex_match(line, m, click)) continue;
        clicks.emplace_back(std::stof(m[1]), std::stof(m[2]));
        script += line + "\nwait " + (clicks.size() % 2 == 1 ? "0.2" : "1") + "\n";
        if (clicks.size() % 2 == 1) continue;
        const Vec2 from = clicks[clicks.size() - 2], to = clicks.back();
        ASSERT_TRUE(match.Play({match.TileAt(from), match.TileAt(to)}))
            << "the match refuses the tool's move " << text::ToText(from) << " -> "
            << text::ToText(to);
        script += "dump\n";
        expected.push_back(BoardLines(match));
    }
    ASSERT_FALSE(expected.empty()) << solution;
    EXPECT_TRUE(match.Won());

    GameRun run = GameRun::Play(script, {"--levels", kLevels, "--test-level", std::to_string(id)});
    ASSERT_EQ(run.exitCode, 0) << run.Dump();
    std::vector<std::vector<std::string>> shown;
    for (const std::string& l : run.Unstamped()) {
        if (l.rfind("dump level=", 0) == 0) shown.emplace_back();
        else if (!shown.empty() && (l.rfind("dump piece ", 0) == 0 || l.rfind("dump tile ", 0) == 0))
            shown.back().push_back(l);
    }
    ASSERT_EQ(shown.size(), expected.size()) << run.Dump();
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(shown[i], expected[i]) << "after move " << i + 1;
    EXPECT_TRUE(run.Kinds("error").empty()) << run.Dump();
}

INSTANTIATE_TEST_SUITE_P(Levels, SolutionDumps, ::testing::ValuesIn(ShippedIds()),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
