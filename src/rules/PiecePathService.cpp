#include "rules/PiecePathService.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "level/PieceType.h"

namespace {

float Sign(float d) {
    return d > 0.0f ? 1.0f : -1.0f;
}

}  // namespace

PiecePathService& PiecePathService::Instance() {
    static PiecePathService instance;
    return instance;
}

std::vector<Vec2> PiecePathService::CreatePathForPiece(const std::string& piece, Vec2 source,
                                                       Vec2 target) const {
    std::vector<Vec2> path;
    BuildPath(piece, source, target, path);
    for (const Vec2& cell : path) Log::Info("{0}", cell);
    return path;
}

void PiecePathService::BuildPath(std::string_view piece, Vec2 source, Vec2 target,
                                 std::vector<Vec2>& out) {
    out.clear();
    // The knight jumps: nothing between counts, and the source is not part of it.
    if (piece == PieceType::Knight) {
        out.push_back(target);
        return;
    }
    const float dx = target.x - source.x;
    const float dy = target.y - source.y;
    const float n = std::max(std::abs(dx), std::abs(dy));
    // Both coordinates step by one until the longer distance is covered, so a move that is
    // neither straight nor diagonal still gets cells; the rule refuses such a move anyway.
    for (int i = 0; static_cast<float>(i) < n; ++i) {
        const float step = static_cast<float>(i);
        const float cx = dx != 0.0f ? source.x + step * Sign(dx) : source.x;
        const float cy = dy != 0.0f ? source.y + step * Sign(dy) : source.y;
        out.emplace_back(cx, cy);
    }
    out.push_back(target);
}
