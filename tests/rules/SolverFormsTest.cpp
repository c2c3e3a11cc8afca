#include <gtest/gtest.h>

#include <string>

#include "engine/core/TextAsset.h"
#include "level/FileUtils.h"
#include "level/LevelCollection.h"
#include "rules/HintSearch.h"
#include "rules/LevelSolver.h"
#include "rules/PackedSim.h"
#include "rules/LevelTestSupport.h"

namespace {

using level_test::Level;

const LevelCollection& Shipped() {
    static const LevelCollection levels = FileUtils::LoadJsonFile<LevelCollection>(
        TextAsset::FromFile(std::string(KINGSWAY_SOURCE_DIR) + "/assets/levels.json"));
    return levels;
}

void ExpectSameAnswers(const LevelSolver::Result& general, const LevelSolver::Result& packed) {
    EXPECT_EQ(general.solvable, packed.solvable);
    EXPECT_EQ(general.limitReached, packed.limitReached);
    EXPECT_EQ(general.openAtStart, packed.openAtStart);
    EXPECT_EQ(general.fewestMoves, packed.fewestMoves);
    EXPECT_EQ(general.statesExplored, packed.statesExplored);
    EXPECT_EQ(general.reachable, packed.reachable);
    EXPECT_EQ(general.winning, packed.winning);
    EXPECT_EQ(general.deadEnds, packed.deadEnds);
    ASSERT_EQ(general.solution.size(), packed.solution.size());
    for (size_t i = 0; i < general.solution.size(); ++i) {
        EXPECT_EQ(general.solution[i].from, packed.solution[i].from) << "move " << i;
        EXPECT_EQ(general.solution[i].to, packed.solution[i].to) << "move " << i;
        EXPECT_EQ(general.solution[i].piece, packed.solution[i].piece) << "move " << i;
    }
}

}  // namespace

// Every shipped level fits the packed form, and on the smaller half of them (the general
// form is slow under the sanitizers) both forms answer alike: first search, full
// exploration, a move bound and a state limit.
TEST(SolverFormsTest, BothFormsAnswerAlike) {
    LevelSolver::Options full;
    full.stopAtWin = false;
    LevelSolver::Options bounded;
    bounded.maxMoves = 3;
    LevelSolver::Options limited;
    limited.maxStates = 50;
    for (const LevelModel& level : Shipped().levels) {
        SCOPED_TRACE("level " + std::to_string(level.id));
        const BoardSim sim(level);
        const auto packed = PackedSim::Build(sim);
        ASSERT_NE(packed, nullptr);
        if (level.id > 31) continue;
        for (const auto& options : {LevelSolver::Options{}, full, bounded, limited})
            ExpectSameAnswers(LevelSolver::Solve(sim, nullptr, sim.Start(), options),
                              LevelSolver::Solve(sim, packed.get(), sim.Start(), options));
    }
}

// A board beyond 64 tiles, up to the loader's 32 x 32, is solved and hinted through the
// general form: the rook on (1, 0) must step aside along the top row.
TEST(SolverFormsTest, TheLargestBoardTheLoaderTakesSolvesAndHints) {
    std::string board = "kr" + std::string(30, '.') + "\n";
    for (int row = 1; row < 32; ++row)
        board += "xx" + std::string(29, '.') + (row == 31 ? "t" : ".") + (row == 31 ? "" : "\n");
    const LevelModel level = Level(R"({"id": 7, "board": ")" + [&] {
        std::string escaped;
        for (char c : board) escaped += c == '\n' ? std::string("\\n") : std::string(1, c);
        return escaped;
    }() + R"("})");
    const BoardSim sim(level);
    ASSERT_EQ(sim.Width(), 32);
    ASSERT_EQ(sim.Height(), 32);
    EXPECT_EQ(PackedSim::Build(sim), nullptr);

    LevelSolver::Options full;
    full.stopAtWin = false;
    const auto result = LevelSolver::Solve(level, full);
    ASSERT_TRUE(result.solvable);
    EXPECT_EQ(result.fewestMoves, 1);
    EXPECT_EQ(result.reachable, 31u);  // the start and the rook's 30 squares, each a win
    EXPECT_EQ(result.deadEnds, 0u);

    HintSearch search(level);
    search.Request(search.Sim().Start());
    ASSERT_TRUE(search.Collect(true));
    const auto hint = search.Known(search.Sim().Start());
    ASSERT_TRUE(hint.has_value());
    EXPECT_TRUE(hint->winnable);
    EXPECT_EQ(hint->step.from, Vec2(1.0f, 0.0f));
}
