#include <gtest/gtest.h>

#include "rules/LevelMeasures.h"
#include "rules/LevelTestSupport.h"

namespace {

using level_test::Level;

Vec2 Sq(int x, int y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

// A rook trigger that slides the bridge between the king and the goal in.
const char* const kBridge = R"({"id": 1, "board": "kxt\n.x.\nr..", "movables": [
    {"targetPiece": "Hook", "trigger": {"x": 2, "y": 2},
     "blocks": [{"steps": 1, "direction": "Up", "pieces": [{"x": 1, "y": 2}]}]}]})";

TEST(LevelMeasuresTest, DifficultyIsMovesPlusFourLogsOfThePositions) {
    EXPECT_DOUBLE_EQ(LevelMeasures::Difficulty(7, 1000), 19.0);
    EXPECT_DOUBLE_EQ(LevelMeasures::Difficulty(1, 1), 1.0);
    EXPECT_DOUBLE_EQ(LevelMeasures::Difficulty(0, 0), 0.0);  // no positions: no log of zero
}

TEST(LevelMeasuresTest, PlayCountsRunsReturnsAndFirings) {
    const LevelModel level = Level(kBridge);
    const BoardSim sim(level);
    // The rook goes up and back twice, then onto the trigger: five moves in a row, three
    // of them undoing the one before; the trigger fires once, on the last move.
    const std::vector<LevelSolver::Step> moves = {
        {Sq(0, 2), Sq(0, 1), 'r'}, {Sq(0, 1), Sq(0, 2), 'r'}, {Sq(0, 2), Sq(0, 1), 'r'},
        {Sq(0, 1), Sq(0, 2), 'r'}, {Sq(0, 2), Sq(2, 2), 'r'}};
    const auto play = LevelMeasures::MeasurePlay(sim, moves);
    EXPECT_EQ(play.moves, 5);
    EXPECT_EQ(play.longestRun, 5);
    EXPECT_EQ(play.backAndForth, 3);
    EXPECT_EQ(play.firstFiring, 5);
    EXPECT_EQ(play.firings, 1);
    EXPECT_EQ(play.lastMoveFirings, 1);

    // A move the board does not allow is refused, not measured.
    EXPECT_THROW(LevelMeasures::MeasurePlay(sim, {{Sq(0, 2), Sq(1, 1), 'r'}}),
                 std::invalid_argument);
}

TEST(LevelMeasuresTest, RunsFollowThePieceAcrossASlide) {
    // The knight rides a block from its trigger and moves again from where it landed: the
    // same piece, although its next move starts on another square than it stepped to.
    const LevelModel level = Level(R"({"id": 1, "board": "...x\nn.xx\nxxxx\nk.xt", "movables": [
        {"targetPiece": "Knight", "trigger": {"x": 2, "y": 0},
         "blocks": [{"steps": 1, "direction": "Down", "pieces": [{"x": 2, "y": 0}]}]}]})");
    const BoardSim sim(level);
    const auto play = LevelMeasures::MeasurePlay(
        sim, {{Sq(0, 1), Sq(2, 0), 'n'}, {Sq(2, 1), Sq(0, 0), 'n'}});
    EXPECT_EQ(play.longestRun, 2);
    EXPECT_EQ(play.firstFiring, 1);
    EXPECT_EQ(play.firings, 2);  // pressed on arrival, and again when the knight leaves
    EXPECT_EQ(play.backAndForth, 0);
}

TEST(LevelMeasuresTest, ATurnedBoardWithItsMovesTurnedIsACopy) {
    const LevelModel a = Level(kBridge);
    const auto solutionA = LevelMeasures::Measure(a).solution;
    // The same board turned a quarter and shifted inside a wider frame of holes.
    const LevelModel b = Level(R"({"id": 2, "board": "xxxx\nxr.k\nx.xx\nx..t", "movables": [
        {"targetPiece": "Hook", "trigger": {"x": 1, "y": 3},
         "blocks": [{"steps": 1, "direction": "Right", "pieces": [{"x": 1, "y": 2}]}]}]})");
    const auto reportB = LevelMeasures::Measure(b);
    ASSERT_TRUE(reportB.solvable);
    const auto like = LevelMeasures::Compare(b, reportB.solution, a, solutionA);
    EXPECT_DOUBLE_EQ(like.board, 1.0);
    EXPECT_EQ(like.sharedMoves, like.shorter);
    EXPECT_TRUE(like.copy);

    // The same board played another way is not a copy, however alike the boards are.
    const auto other = LevelMeasures::Compare(b, {{Sq(1, 1), Sq(2, 1), 'r'}}, a, solutionA);
    EXPECT_DOUBLE_EQ(other.board, 1.0);
    EXPECT_EQ(other.sharedMoves, 0);
    EXPECT_FALSE(other.copy);
}

TEST(LevelMeasuresTest, OnlyMovesAgreeWithASearchFromEveryChoice) {
    // A queen's switch that lifts two tiles two rows: each point is checked by solving
    // from every move the player has there.
    const LevelModel level = Level(R"({"id": 1, "board": ".b..k\n.xxxx\n.nxx.\n.xrqt",
        "movables": [{"targetPiece": "Queen", "trigger": {"x": 4, "y": 2}, "blocks": [
            {"steps": 2, "direction": "Up", "pieces": [{"x": 2, "y": 3}, {"x": 3, "y": 3}]}]}]})");
    const BoardSim sim(level);
    // Too large for the search allowed: not known.
    EXPECT_EQ(LevelMeasures::OnlyMoves(sim, LevelMeasures::Measure(level).solution, 10), -1);
    // Never a choice among eight: no point, whatever the solution.
    const BoardSim bridge(Level(kBridge));
    EXPECT_EQ(LevelMeasures::OnlyMoves(bridge, LevelMeasures::Measure(Level(kBridge)).solution), 0);

    const auto report = LevelMeasures::Measure(level);
    ASSERT_TRUE(report.solvable);
    int expected = 0;
    BoardSim::State state = sim.Start();
    std::vector<BoardSim::Move> legal;
    for (size_t i = 0; i < report.solution.size(); ++i) {
        sim.LegalMoves(state, legal);
        const int left = static_cast<int>(report.solution.size() - i);
        int keeping = 0;
        for (const auto& m : legal) {
            BoardSim::State next = state;
            sim.Apply(next, m);
            const auto r = LevelSolver::Solve(sim, next, {});
            keeping += (r.solvable && r.fewestMoves == left - 1) ||
                       (left == 1 && sim.Won(next));
        }
        expected += legal.size() >= 8 && keeping == 1;
        const auto& step = report.solution[i];
        sim.Apply(state, {sim.TileAt(state, step.from), sim.TileAt(state, step.to)});
    }
    EXPECT_GT(expected, 0);
    EXPECT_EQ(LevelMeasures::OnlyMoves(sim, report.solution), expected);
}

TEST(LevelMeasuresTest, BoardLikenessIsTheJaccardIndexOfTheTiles) {
    // Four tiles against five, four shared: 0.8. Nothing shared: 0.
    const LevelModel four = Level(R"({"id": 1, "board": "kx\nt.\n.x"})");
    const LevelModel five = Level(R"({"id": 2, "board": "kx\nt.\n.."})");
    EXPECT_NEAR(LevelMeasures::Compare(four, {}, five, {}).board, 4.0 / 5.0, 1e-9);
    EXPECT_FALSE(LevelMeasures::Compare(four, {}, five, {}).copy);  // no moves to share
}

TEST(LevelMeasuresTest, FaultsNameALongRunAShallowLongLevelAndACopy) {
    LevelMeasures::Report report;
    report.solvable = true;
    report.explored = 999;
    report.play.moves = 12;
    report.play.longestRun = 6;
    LevelMeasures::Nearest nearest;
    nearest.anyCopy = true;
    nearest.copyOf = 4;
    const auto faults = LevelMeasures::Faults(report, nearest);
    ASSERT_EQ(faults.size(), 3u);
    EXPECT_NE(faults[0].find("6 times in a row"), std::string::npos);
    EXPECT_NE(faults[1].find("only 999 positions"), std::string::npos);
    EXPECT_NE(faults[2].find("copies level 4"), std::string::npos);

    report.explored = 1000;
    report.play.longestRun = 5;
    EXPECT_TRUE(LevelMeasures::Faults(report, {}).empty());
}

}  // namespace
