/*
 * Turns layout text into a flat list of cells and looks squares up in it. Parse gathers and checks
 * its rows before it touches size or layout, and a further call appends rows below the earlier
 * ones. ElementAt relies on both having grown together; Add alone leaves size unchanged.
 */
#include "level/Board.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "engine/core/TextForm.h"
#include "level/PieceType.h"
#include "level/Utf8.h"

Board::Board(const std::string& code) {
    Parse(code);
}

void Board::Parse(const std::string& code) {
    std::vector<std::vector<std::string>> rows;
    size_t start = 0;
    while (true) {
        const size_t end = code.find('\n', start);
        rows.push_back(Utf8::Characters(
            std::string_view(code).substr(start, end == std::string::npos ? end : end - start)));
        // Tested after the push, so the text behind the last newline counts as a row too: "x.\n"
        // gives a second, empty row, which the width check rejects.
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // Check every row first so that a rejected layout leaves the board as it was.
    const bool hadRows = size.y > 0;
    // On a board that already has rows, new ones must match its width; otherwise the first new row
    // sets it.
    const size_t width = hadRows ? static_cast<size_t>(size.x) : rows.front().size();
    for (size_t y = 0; y < rows.size(); ++y) {
        if (rows[y].size() != width)
            throw std::runtime_error(text::Format(
                "Board layout rows differ in length: row {0} has {1} squares, the first row {2}",
                static_cast<long long>(y) + static_cast<long long>(size.y),
                static_cast<long long>(rows[y].size()), static_cast<long long>(width)));
    }
    size.x = static_cast<float>(width);
    size.y += static_cast<float>(rows.size());
    for (auto& row : rows)
        for (auto& c : row) Add(std::move(c));
}

void Board::Add(const std::string& c) {
    layout.push_back(c);
}

const std::string& Board::ElementAt(float x, float y) const {
    // Halves round away from zero: on a board 2 wide, x = 1.4 reads column 1, while 1.5 becomes 2
    // and throws. The negated test below also rejects NaN, for which every comparison is false.
    const float rx = std::round(x);
    const float ry = std::round(y);
    // Checked per coordinate: an x past the row's end would otherwise read the next row.
    if (!(rx >= 0 && rx < size.x && ry >= 0 && ry < size.y))
        throw std::out_of_range(text::Format("Board.ElementAt: {0} is outside the {1}x{2} board",
                                             Vec2{x, y}, static_cast<int>(size.x),
                                             static_cast<int>(size.y)));
    // On a board 4 wide, square (1, 2) is cell 1 + 4 * 2 = 9.
    return layout.at(static_cast<size_t>(rx + size.x * ry));
}

bool Board::IsPiece(const std::string& type) {
    return std::find(PieceType::Pieces.begin(), PieceType::Pieces.end(), type) !=
           PieceType::Pieces.end();
}
