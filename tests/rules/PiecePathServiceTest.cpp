/*
 * Checks the list of cells a piece passes on its way from source to target. The same table drives
 * both entry points: CreatePathForPiece, which returns the cells and logs them, and BuildPath,
 * which fills the caller's buffer and logs nothing. Two further tests fix the log lines of the
 * first one. Whether the move is legal plays no part, and some rows are moves that the piece could
 * not make.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "rules/PiecePathService.h"

namespace {

// `cells` is the full expected path in walking order.
struct PathCase {
    std::string piece;
    Vec2 source;
    Vec2 target;
    std::vector<Vec2> cells;
};

void PrintTo(const PathCase& c, std::ostream* os) {
    *os << c.piece << " " << text::ToText(c.source) << " -> " << text::ToText(c.target);
}

class PiecePathServiceShapes : public testing::TestWithParam<PathCase> {};

TEST_P(PiecePathServiceShapes, ListsTheCellsFromSourceToTarget) {
    const PathCase& c = GetParam();
    LogCapture log;
    // Compared as text so that a failure shows the cells.
    EXPECT_EQ(
        text::ToText(PiecePathService::Instance().CreatePathForPiece(c.piece, c.source, c.target)),
        text::ToText(c.cells));
}

// Both variants are held to one table so that they can't drift apart.
TEST_P(PiecePathServiceShapes, SilentVariantGivesTheSameCellsIntoAReusedBuffer) {
    const PathCase& c = GetParam();
    LogCapture log;
    // Six stale cells, more than the longest expected path of four, so a BuildPath that appended
    // or only overwrote the front would leave a visible (9, 9).
    std::vector<Vec2> out = {{9, 9}, {9, 9}, {9, 9}, {9, 9}, {9, 9}, {9, 9}};
    PiecePathService::BuildPath(c.piece, c.source, c.target, out);
    EXPECT_EQ(text::ToText(out), text::ToText(c.cells));
    EXPECT_TRUE(log.All().empty());
}

// In the uneven rook row the differences are 1 and 3, so the longer distance is 3 and each step
// adds (1, 1): (0, 0), (1, 1), (2, 2). The fourth cell is the target (1, 3) itself, not the (3, 3)
// that another step would give.
INSTANTIATE_TEST_SUITE_P(
    PiecePathService, PiecePathServiceShapes,
    testing::Values(
        PathCase{"r", {0, 3}, {0, 0}, {{0, 3}, {0, 2}, {0, 1}, {0, 0}}},
        PathCase{"r", {1, 2}, {4, 2}, {{1, 2}, {2, 2}, {3, 2}, {4, 2}}},
        PathCase{"b", {1, 1}, {4, 4}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        PathCase{"b", {3, 0}, {0, 3}, {{3, 0}, {2, 1}, {1, 2}, {0, 3}}},
        PathCase{"q", {4, 4}, {2, 2}, {{4, 4}, {3, 3}, {2, 2}}},
        PathCase{"p", {2, 5}, {2, 4}, {{2, 5}, {2, 4}}},
        PathCase{"k", {1, 1}, {0, 2}, {{1, 1}, {0, 2}}},
        // The knight jumps: the target alone, without the source.
        PathCase{"n", {0, 0}, {1, 2}, {{1, 2}}}, PathCase{"n", {3, 3}, {1, 2}, {{1, 2}}},
        // No distance: the target alone.
        PathCase{"q", {2, 2}, {2, 2}, {{2, 2}}},
        // Neither straight nor diagonal: both coordinates step until the longer distance.
        PathCase{"r", {0, 0}, {1, 3}, {{0, 0}, {1, 1}, {2, 2}, {1, 3}}},
        PathCase{"q", {3, 0}, {0, 1}, {{3, 0}, {2, 1}, {1, 2}, {0, 1}}},
        // Only the lower-case code is the knight.
        PathCase{"N", {0, 0}, {1, 2}, {{0, 0}, {1, 1}, {1, 2}}}));

// One info line per cell, source first, with a decimal because the coordinates print as
// floating-point numbers.
TEST(PiecePathServiceTest, LogsEveryCellInOrder) {
    LogCapture log;
    PiecePathService::Instance().CreatePathForPiece("r", {0, 3}, {0, 0});
    EXPECT_EQ(log.Infos(),
              (std::vector<std::string>{"(0.0, 3.0)", "(0.0, 2.0)", "(0.0, 1.0)", "(0.0, 0.0)"}));
    EXPECT_TRUE(log.Errors().empty());
}

// The log follows the returned list, so the knight's source is absent here as well.
TEST(PiecePathServiceTest, KnightLogsItsTargetOnly) {
    LogCapture log;
    PiecePathService::Instance().CreatePathForPiece("n", {0, 0}, {2, 1});
    EXPECT_EQ(log.Infos(), std::vector<std::string>{"(2.0, 1.0)"});
}

}  // namespace
