/*
 * Runs the shipped levels file through the validator and the solver. The first test turns each
 * finding into a failure of its own; the second loads the levels and solves them one by one,
 * checking board width and difficulty.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/TextAsset.h"
#include "level/Board.h"
#include "level/FileUtils.h"
#include "rules/LevelSolver.h"
#include "rules/LevelValidator.h"

namespace {

const std::string LEVELS = std::string(KINGSWAY_SOURCE_DIR) + "/assets/levels.json";

TEST(ShippedLevelsTest, FileValidatesWithoutFaults) {
    const auto findings = LevelValidator::ValidateFile(LEVELS, {});
    for (const auto& f : findings) ADD_FAILURE() << LevelValidator::ToLine(f);
}

TEST(ShippedLevelsTest, EveryLevelIsSolvableAndFitsAPhone) {
    const auto levels = FileUtils::LoadJsonFile<LevelCollection>(TextAsset::FromFile(LEVELS));
    const int count = static_cast<int>(levels.levels.size());
    ASSERT_GE(count, 40);
    // The ids must run from 1 to the count without a gap: 40 levels with one numbered 41 would
    // leave an id unfound. The null check stops the test before the level is used.
    for (int id = 1; id <= count; ++id) {
        const LevelModel* level = levels.GetLevel(id);
        ASSERT_NE(level, nullptr) << "no level " << id;
        const Board board(level->board);
        EXPECT_LE(board.size.x, 8.0f) << "level " << id;
        const auto result = LevelSolver::Solve(*level);
        EXPECT_TRUE(result.solvable) << "level " << id;
        EXPECT_FALSE(result.openAtStart) << "level " << id;
        // Past the first lessons, no level falls to a single move.
        if (id > 5) {
            EXPECT_GE(result.fewestMoves, 2) << "level " << id;
        }
    }
}

}  // namespace
