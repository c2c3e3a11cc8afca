#pragma once

#include <string>
#include <vector>

#include "engine/core/Vec2.h"

// A level's layout parsed into cells. Square (x, y) is column x of row y, row 0 first (the
// top row on screen); its cell is layout[x + width * y].
class Board {
public:
    static inline const std::string EMPTY = "x";  // a hole: no tile
    static inline const std::string GOAL = "t";   // the goal tile
    // How our levels write a plain tile; any character that is not a hole, the goal or a
    // piece is one too, but the level tool asks for this one.
    static inline const std::string PLAIN = ".";

    std::vector<std::string> layout;  // one-character cells, row-major
    Vec2 size;                        // x: width, y: height (whole numbers)

    explicit Board(const std::string& code);

    // Splits `code` at every "\n" (nothing trimmed, an empty row still counts) and appends
    // one cell per character (UTF-8: "é" is one square, not two). Rows of different lengths are
    // rejected with std::runtime_error, as a short or long row would shift every later square.
    void Parse(const std::string& code);
    void Add(const std::string& c);
    // The cell of square (x, y), coordinates rounded to whole numbers. A square outside
    // the board throws std::out_of_range.
    const std::string& ElementAt(float x, float y) const;
    // True when `type` is a piece code as written ("k", not "K" or "t").
    static bool IsPiece(const std::string& type);
};
