/*
 * Plays moves on small boards built in code and checks what a match reports and remembers. Moves
 * name tiles by index, so the tests first turn squares into indices with TileAt, and look them up
 * again after anything has moved. Play returns a report or nothing when it refuses, Undo and Redo
 * step through the moves played, and Judge explains a move without making it. Several tests
 * compare the whole state with the simulator's start, which catches leftovers that a look at the
 * pieces alone would miss.
 */
#include "rules/Match.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Row 0: king, plain, a hole, goal. Row 1: a rook, a rook's trigger, plain, plain. The
// trigger slides the tile under the hole up into it, which opens the king's way.
LevelModel TriggerLevel() {
    // Holes get no tile index. Counting row by row, the king's tile is 0, the goal 2, the rook 3,
    // the trigger 4 and the slider 5.
    LevelModel level;
    level.id = 7;
    level.board = "k.xt\nr...";
    MovableModel movable;
    movable.targetPiece = PieceType::PieceList::Hook;
    movable.trigger = Vec2(1, 1);
    MovableSet block;
    block.steps = 1;
    block.direction = MovableDirection::Up;
    block.pieces = {Vec2(2, 1)};
    movable.blocks = {block};
    level.movables = {movable};
    return level;
}

// Writes each piece as its code, column and row, in tile order with a space after each: a king at
// (0, 0) and a rook at (1, 1) give "k00 r11 ". Coordinates are not separated, so this reads
// clearly only on boards under ten squares a side.
std::string Pieces(const Match& match) {
    std::string out;
    for (int t = 0; t < match.TileCount(); ++t)
        if (match.PieceOn(t) != 0) {
            const Vec2 s = match.SquareOf(t);
            out += std::string(1, match.PieceOn(t)) + std::to_string(static_cast<int>(s.x)) +
                   std::to_string(static_cast<int>(s.y)) + " ";
        }
    return out;
}

}  // namespace

TEST(MatchTest, AMoveReportsWhatMovedFiredAndSlidAndTheWinFollows) {
    Match match(TriggerLevel());
    const int rook = match.TileAt({0, 1});
    const int trigger = match.TileAt({1, 1});
    const int slider = match.TileAt({2, 1});
    ASSERT_GE(rook, 0);
    EXPECT_FALSE(match.Won());  // the hole at (2, 0) cuts the king off
    EXPECT_FALSE(match.Play({rook, match.TileAt({3, 0})}).has_value()) << "the goal is no target";
    EXPECT_FALSE(match.Play({match.TileAt({0, 0}), match.TileAt({1, 0})}).has_value())
        << "the king is never moved";
    // Neither refused move may count as a turn.
    EXPECT_EQ(match.Turn(), 0);

    const auto report = match.Play({rook, trigger});
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(report->piece, 'r');
    EXPECT_EQ(report->from, Vec2(0, 1));
    EXPECT_EQ(report->to, Vec2(1, 1));
    ASSERT_EQ(report->fired.size(), 1u);
    EXPECT_EQ(report->fired[0].tile, trigger);
    EXPECT_TRUE(report->fired[0].active);
    // Directions point up with a positive y, while rows count downwards, so (0, 1) here goes with
    // a slide from row 1 to row 0.
    EXPECT_EQ(report->fired[0].directions, std::vector<Vec2>{Vec2(0, 1)});
    ASSERT_EQ(report->slid.size(), 1u);
    EXPECT_EQ(report->slid[0].tile, slider);
    EXPECT_EQ(report->slid[0].from, Vec2(2, 1));
    EXPECT_EQ(report->slid[0].to, Vec2(2, 0));  // up the screen is one row less
    // This 0 is the trigger's place in the level's movables, not its tile index, which is 4.
    EXPECT_TRUE(match.TriggerActive(0));
    EXPECT_EQ(match.Turn(), 1);
    EXPECT_EQ(Pieces(match), "k00 r11 ");
    EXPECT_TRUE(match.Won());
    EXPECT_EQ(match.Route().back(), Vec2(3, 0));
}

TEST(MatchTest, UndoAndRedoMoveTheCursorAndANewMoveDropsWhatLayAhead) {
    LevelModel level;
    level.board = "k..\n...\nr.t";
    Match match(level);
    const int rook = match.TileAt({0, 2});
    ASSERT_TRUE(match.Play({rook, match.TileAt({1, 2})}));
    ASSERT_TRUE(match.Play({match.TileAt({1, 2}), match.TileAt({1, 1})}));
    EXPECT_EQ(match.Last(), 2);
    const std::string after2 = Pieces(match);

    ASSERT_TRUE(match.Undo());
    ASSERT_TRUE(match.Undo());
    // The third undo has no move left to take back and must fail without changing the board, as
    // the next line checks.
    EXPECT_FALSE(match.Undo());
    EXPECT_EQ(Pieces(match), "k00 r02 ");
    ASSERT_TRUE(match.Redo());
    ASSERT_TRUE(match.Redo());
    EXPECT_FALSE(match.Redo());
    EXPECT_EQ(Pieces(match), after2);

    // One undo leaves the rook on (1, 2) with one move still ahead. The diagonal is refused; the
    // step to (1, 0) then replaces the undone move, so Last is 2 and not 3.
    ASSERT_TRUE(match.Undo());
    EXPECT_FALSE(match.Play({match.TileAt({1, 2}), match.TileAt({2, 1})}).has_value());
    ASSERT_TRUE(match.Play({match.TileAt({1, 2}), match.TileAt({1, 0})}));
    EXPECT_EQ(match.Turn(), 2);
    EXPECT_EQ(match.Last(), 2);
    EXPECT_FALSE(match.CanRedo());

    match.Restart();
    EXPECT_EQ(match.Turn(), 0);
    // Last drops to 0 too, so a restart leaves nothing to redo.
    EXPECT_EQ(match.Last(), 0);
    EXPECT_EQ(match.Current(), match.Sim().Start());
}

TEST(MatchTest, UndoingASlideBringsTheTilesAndTriggerBack) {
    Match match(TriggerLevel());
    ASSERT_TRUE(match.Play({match.TileAt({0, 1}), match.TileAt({1, 1})}));
    ASSERT_TRUE(match.Undo());
    EXPECT_FALSE(match.TriggerActive(0));
    EXPECT_EQ(match.Current(), match.Sim().Start());
    ASSERT_TRUE(match.Redo());
    EXPECT_TRUE(match.TriggerActive(0));
    // A tile keeps its index when it slides: the slider was 5 on (2, 1) and is found as 5 on (2,
    // 0).
    EXPECT_EQ(match.TileAt({2, 0}), 5) << "the slid tile stands on its new square";
}

// Rule asks whether the piece moves that way at all, path whether the squares are free. The four
// cases cover every pairing, and a move is legal only when both hold. Steps count a diagonal
// square as one: from (0, 2) to (2, 0) is 2, not 4.
TEST(MatchTest, JudgeGivesTheRuleAndThePathApart) {
    LevelModel level;
    level.board = "k.bt\n....\nr...";
    Match match(level);
    const int rook = match.TileAt({0, 2});
    struct Case {
        Vec2 to;
        bool rule, path;
        int steps;
    } cases[] = {
        {{3, 2}, true, true, 3},   // straight along a free row
        {{0, 0}, true, false, 2},  // onto the king
        {{1, 1}, false, true, 1},  // a bishop's step: no rook rule, though the square is free
        {{2, 0}, false, false, 2},  // neither: diagonal, and the bishop stands there
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.to.x << "," << c.to.y);
        const Match::Verdict v = match.Judge(rook, match.TileAt(c.to));
        EXPECT_EQ(v.rule, c.rule);
        EXPECT_EQ(v.path, c.path);
        EXPECT_EQ(v.steps, c.steps);
        EXPECT_EQ(match.IsLegal(rook, match.TileAt(c.to)), c.rule && c.path);
    }
}

// The king's row is open from the start, so the rook's move changes nothing about the route; it
// only supplies the move that a win requires.
TEST(MatchTest, AWinNeedsAMoveAndItsRouteEndsOnTheGoal) {
    LevelModel level;
    level.board = "k.t\nr..";
    Match match(level);
    EXPECT_FALSE(match.Won()) << "an open route at the start is no win";
    EXPECT_TRUE(match.Route().empty());
    ASSERT_TRUE(match.Play({match.TileAt({0, 1}), match.TileAt({1, 1})}));
    ASSERT_TRUE(match.Won());
    const std::vector<Vec2> route = match.Route();
    ASSERT_FALSE(route.empty());
    EXPECT_EQ(route.back(), match.GoalSquare());
    EXPECT_EQ(match.KingSquare(), Vec2(0, 0));
}

// Order follows the tiles, not the pieces: the knight starts last, on tile 5, and comes first once
// it stands on tile 0. The capital Q must survive as written.
TEST(MatchTest, AStateListsPiecesInTileOrderWithTheirCodesAsWritten) {
    LevelModel level;
    level.board = "..Q\nk.n\nt..";
    Match match(level);
    ASSERT_TRUE(match.Play({match.TileAt({2, 1}), match.TileAt({0, 0})}));
    std::string placed;
    // Reads the cells of the state directly, so the last check shows that the match's own
    // accessors agree with them.
    for (const BoardSim::Cell& cell : match.Current().tiles)
        if (cell.piece != 0) placed += std::string(1, cell.piece) + std::to_string(cell.x) + std::to_string(cell.y) + " ";
    EXPECT_EQ(placed, "n00 Q20 k01 ");
    EXPECT_EQ(Pieces(match), placed);
}
