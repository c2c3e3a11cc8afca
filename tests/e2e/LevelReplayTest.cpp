// Plays the level tool's shortest solution of every shipped level through the real game
// and sees each level won in exactly that many moves: the tool and the game agree on the
// rules, and every level a player gets can be finished.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>

#include "GameRun.h"

namespace {

const std::string kLevels = std::string(KINGSWAY_SOURCE_DIR) + "/assets/levels.json";

std::vector<int> ShippedIds() {
    std::ifstream in(kLevels);
    const auto file = nlohmann::json::parse(in);
    std::vector<int> ids;
    for (const auto& level : file.at("levels")) ids.push_back(level.at("id").get<int>());
    return ids;
}

class ShippedLevel : public ::testing::TestWithParam<int> {};

TEST_P(ShippedLevel, IsWonByTheSolversSolution) {
    const int id = GetParam();
    const std::string script =
        CaptureOutput(std::string("'") + KINGSWAY_LEVELS_TOOL + "' script '" + kLevels +
                      "' --level " + std::to_string(id));
    std::smatch m;
    ASSERT_TRUE(std::regex_search(script, m, std::regex("# level \\d+: (\\d+) moves"))) << script;
    const std::string moves = m[1];

    GameRun run = GameRun::Play(
        "wait 0.5\ntap intro\nwait 2.2\ntap consent.accept\nwait 1.5\n" + script + "wait 15\n",
        {"--levels", kLevels, "--test-level", std::to_string(id)});
    ASSERT_EQ(run.exitCode, 0) << run.Dump();
    const std::string won = "event OnLevelEnd ZVB1." + std::to_string(id) + " True " + moves;
    EXPECT_TRUE(run.Has(won)) << "expected '" << won << "'\n" << script << run.Dump();
    EXPECT_TRUE(run.Kinds("error").empty()) << run.Dump();
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevel, ::testing::ValuesIn(ShippedIds()),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
