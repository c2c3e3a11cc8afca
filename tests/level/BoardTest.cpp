/*
 * Pins down how a layout string becomes a board and how its squares are read back. Newlines split
 * the text into rows, the squares of all rows go into one flat list, and ElementAt turns a column
 * and a row into a place in that list. The refusals of uneven rows and of outside coordinates
 * protect this arithmetic, which holds only while rows share one width.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "level/Board.h"

namespace {

using ::testing::HasSubstr;

TEST(BoardTest, ParsesRowsIntoRowMajorCells) {
    Board board("xtx\nrpk");
    EXPECT_EQ(board.size, Vec2(3, 2));
    EXPECT_EQ(board.layout, (std::vector<std::string>{"x", "t", "x", "r", "p", "k"}));
    EXPECT_EQ(board.ElementAt(1, 0), Board::GOAL);
    // Column 2 of row 1 is index 1 * 3 + 2 = 5, the last cell.
    EXPECT_EQ(board.ElementAt(2, 1), "k");
    EXPECT_EQ(board.ElementAt(0, 0), Board::EMPTY);
    // Coordinates are rounded to the nearest square.
    EXPECT_EQ(board.ElementAt(1.2f, 0.9f), "p");
}

TEST(BoardTest, LayoutWithoutNewlineIsOneRow) {
    Board board("kabt");
    EXPECT_EQ(board.size, Vec2(4, 1));
    EXPECT_EQ(board.ElementAt(3, 0), "t");
}

TEST(BoardTest, SquaresAreCharactersNotBytes) {
    // In UTF-8 the accented letter takes two bytes, so a count of bytes would make this row four
    // wide and the second row too short.
    Board board("k\u00e9x\n.rt");
    EXPECT_EQ(board.size, Vec2(3, 2));
    EXPECT_EQ(board.ElementAt(1, 0), "\u00e9");
    EXPECT_EQ(board.ElementAt(2, 1), "t");
    // A stray byte that starts no character is a square of its own.
    EXPECT_EQ(Board("k\xc3t").size, Vec2(3, 1));
}

TEST(BoardTest, RowsOfDifferentLengthsAreRejected) {
    struct Case {
        std::string layout, message;
    };
    const Case cases[] = {
        {"abc\nab", "row 1 has 2 squares, the first row 3"},
        {"ab\nabc", "row 1 has 3 squares, the first row 2"},
        {"abc\nabc\nabcd", "row 2 has 4 squares"},
        {"abc\n", "row 1 has 0 squares"},  // a trailing newline is a row of its own
        {"abc\n\nabc", "row 1 has 0 squares"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        try {
            Board board(c.layout);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
    }
}

TEST(BoardTest, ParseAppendsRowsOfTheSameWidth) {
    Board board("ab");
    board.Parse("cd\nef");
    EXPECT_EQ(board.size, Vec2(2, 3));
    EXPECT_EQ(board.ElementAt(1, 2), "f");
    EXPECT_THROW(board.Parse("ghi"), std::runtime_error);
    EXPECT_EQ(board.size, Vec2(2, 3));  // a rejected layout changes nothing
    EXPECT_EQ(board.layout.size(), 6u);
}

TEST(BoardTest, ElementAtOutsideTheBoardThrows) {
    Board board("xtx\nrpk");
    // 2.6 rounds to column 3, one past the last. NaN compares false with everything, so a check
    // for "below zero or past the width" would let it through.
    const Vec2 outside[] = {{-1, 0}, {3, 0}, {0, 2}, {0, -1}, {-1, 1}, {2.6f, 1}, {NAN, 0}};
    for (const Vec2 square : outside) {
        SCOPED_TRACE(testing::Message() << square.x << "," << square.y);
        // (3, 0) and (-1, 1) would land on a cell of the next or previous row.
        EXPECT_THROW(board.ElementAt(square.x, square.y), std::out_of_range);
    }
}

TEST(BoardTest, IsPieceTakesCodesAsWritten) {
    // Parsing accepts other characters too, so this test is what tells a piece from a goal, an
    // empty square or an unknown code.
    for (const std::string code : {"b", "n", "q", "r", "p", "k"}) EXPECT_TRUE(Board::IsPiece(code));
    for (const std::string code : {"t", "x", "K", "B", "", "kk", "a"})
        EXPECT_FALSE(Board::IsPiece(code)) << code;
}

}  // namespace
