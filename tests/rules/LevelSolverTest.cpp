#include <gtest/gtest.h>

#include "rules/LevelSolver.h"
#include "rules/LevelTestSupport.h"

namespace {

using level_test::Level;

Vec2 Sq(int x, int y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

TEST(LevelSolverTest, FindsTheShortestSolution) {
    // The rook must first step back into the corridor, then aside.
    const auto result = LevelSolver::Solve(Level(R"({"id": 1, "board": "x.xt\nx.rx\nkxxx"})"));
    ASSERT_TRUE(result.solvable);
    EXPECT_FALSE(result.openAtStart);
    EXPECT_EQ(result.fewestMoves, 2);
    ASSERT_EQ(result.solution.size(), 2u);
    EXPECT_EQ(result.solution[0].from, Sq(2, 1));
    EXPECT_EQ(result.solution[0].to, Sq(1, 1));
    EXPECT_EQ(result.solution[1].from, Sq(1, 1));
    EXPECT_EQ(result.solution[1].to, Sq(1, 0));
    EXPECT_EQ(result.solution[1].piece, 'r');
}

TEST(LevelSolverTest, SolutionThroughASlideEndsWonWhenReplayed) {
    // The bridge to the goal appears only when the rook stands on its trigger.
    const LevelModel level = Level(R"({"id": 1, "board": "kxt\n.x.\nr..", "movables": [
        {"targetPiece": "Hook", "trigger": {"x": 2, "y": 2},
         "blocks": [{"steps": 1, "direction": "Up", "pieces": [{"x": 1, "y": 2}]}]}]})");
    const auto result = LevelSolver::Solve(level);
    ASSERT_TRUE(result.solvable);
    const BoardSim sim(level);
    BoardSim::State state = sim.Start();
    for (const auto& step : result.solution)
        sim.Apply(state, {sim.TileAt(state, step.from), sim.TileAt(state, step.to)});
    EXPECT_TRUE(sim.Won(state));
}

TEST(LevelSolverTest, ReportsAnUnsolvableLevelAfterSeeingEveryState) {
    const auto result = LevelSolver::Solve(Level(R"({"id": 1, "board": "kxt\nxrx"})"));
    EXPECT_FALSE(result.solvable);
    EXPECT_FALSE(result.limitReached);
    EXPECT_EQ(result.statesExplored, 1u);
}

TEST(LevelSolverTest, StateLimitLeavesTheAnswerOpen) {
    LevelSolver::Options options;
    options.maxStates = 2;  // the start and one more: the two-move solution is out of reach
    const auto result =
        LevelSolver::Solve(Level(R"({"id": 1, "board": "x.xt\nx.rx\nkxxx"})"), options);
    EXPECT_FALSE(result.solvable);
    EXPECT_TRUE(result.limitReached);
}

TEST(LevelSolverTest, AMoveBoundFindsOnlySolutionsWithinIt) {
    const LevelModel level = Level(R"({"id": 1, "board": "x.xt\nx.rx\nkxxx"})");
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full ? "full exploration" : "stop at the first win");
        LevelSolver::Options options;
        options.stopAtWin = !full;
        options.maxMoves = 1;
        const auto shallow = LevelSolver::Solve(level, options);
        EXPECT_FALSE(shallow.solvable);
        EXPECT_FALSE(shallow.limitReached);
        options.maxMoves = 2;
        const auto deep = LevelSolver::Solve(level, options);
        EXPECT_TRUE(deep.solvable);
        EXPECT_EQ(deep.fewestMoves, 2);
    }
}

TEST(LevelSolverTest, CountsDeadEndsOnlyWhereMovesCannotBeTakenBack) {
    LevelSolver::Options full;
    full.stopAtWin = false;
    // Rooks can always move back the way they came: nothing is lost.
    const auto rooks = LevelSolver::Solve(Level(R"({"id": 1, "board": "x.xt\nx.rx\nkxxx"})"), full);
    EXPECT_EQ(rooks.deadEnds, 0u);
    EXPECT_GT(rooks.reachable, 1u);
    // Once the pawn steps up, the rook can no longer get out of the king's way.
    const auto pawn = LevelSolver::Solve(Level(R"({"id": 1, "board": "kr..\nxxpx\nx.t."})"), full);
    EXPECT_TRUE(pawn.solvable);
    EXPECT_GT(pawn.deadEnds, 0u);
}

TEST(LevelSolverTest, NotesARouteOpenBeforeAnyMove) {
    const auto result = LevelSolver::Solve(Level(R"({"id": 1, "board": "k.t\nr.."})"));
    EXPECT_TRUE(result.openAtStart);
    EXPECT_EQ(result.fewestMoves, 1);  // the game still checks only after a move
}

}  // namespace
