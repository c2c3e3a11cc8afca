#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vec2.h"

// The board cells a move passes, from the source toward the target. Works on coordinates
// alone: legality is the move rules' business, the board's tiles the path check's.
class PiecePathService {
public:
    static PiecePathService& Instance();

    // The path of a move, every cell written to the debug log. `piece` is the lower-cased
    // code: only exactly "n" jumps.
    std::vector<Vec2> CreatePathForPiece(const std::string& piece, Vec2 source, Vec2 target) const;

    // The same cells without logging, written into `out` (cleared first) so that a caller
    // that asks many times can keep one buffer.
    static void BuildPath(std::string_view piece, Vec2 source, Vec2 target, std::vector<Vec2>& out);
};
