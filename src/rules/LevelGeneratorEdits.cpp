/*
 * Edits existing levels and runs the search built on those edits. Search gathers boards that pass,
 * sorts them by score and climbs from the best: Mutate changes a copy, Passes solves it again, and
 * the copy takes over unless its score is lower. Trim is a separate step that Search does not
 * call; it cuts edge lines off a candidate through WithoutEdge, under the same Passes test. Mutate
 * edits the board text in place, so its width and height must match the level's rows exactly.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "level/MovableDirection.h"
#include "level/PieceType.h"
#include "rules/LevelGenerator.h"

namespace {

// Has to agree with the helper of the same name in LevelGenerator.cpp, as AddTrigger and Mutate
// draw kinds from the same letters.
PieceType::PieceList KindOf(char c) {
    const auto kind = PieceType::FromCode(c);
    return kind && *kind != PieceType::PieceList::King ? *kind : PieceType::PieceList::Any;
}

// The level without one edge row or column (edge 0 top, 1 bottom, 2 left, 3 right), the
// trigger squares shifted to match; false when that line holds more than plain tiles and holes
// or a trigger or block square.
bool WithoutEdge(const LevelModel& level, int edge, LevelModel& out) {
    std::vector<std::string> rows;
    for (size_t start = 0;;) {
        const size_t end = level.board.find('\n', start);
        // On the last row `end` is npos, which substr takes as "up to the end".
        rows.push_back(level.board.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    const int w = static_cast<int>(rows.front().size()), h = static_cast<int>(rows.size());
    // A board is never cut below two rows or two columns.
    if ((edge < 2 && h <= 2) || (edge >= 2 && w <= 2)) return false;
    auto onEdge = [&](Vec2 p) {
        return (edge == 0 && p.y == 0) || (edge == 1 && p.y == static_cast<float>(h - 1)) ||
               (edge == 2 && p.x == 0) || (edge == 3 && p.x == static_cast<float>(w - 1));
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const char c = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
            if (onEdge(Vec2{static_cast<float>(x), static_cast<float>(y)}) && c != '.' && c != 'x')
                return false;
        }
    // Written before the trigger squares are tested, so after a false `out` may be half shifted
    // and has to be thrown away.
    out = level;
    // Coordinates count from the top left, so only a cut there moves them: without the left column
    // a trigger at (3,1) is at (2,1). Each square is tested against the edge before it is shifted,
    // while it still has its old coordinates.
    const float dx = edge == 2 ? 1.0f : 0.0f, dy = edge == 0 ? 1.0f : 0.0f;
    for (auto& m : out.movables) {
        if (onEdge(m.trigger)) return false;
        m.trigger = Vec2{m.trigger.x - dx, m.trigger.y - dy};
        for (auto& b : m.blocks)
            for (auto& p : b.pieces) {
                if (onEdge(p)) return false;
                p = Vec2{p.x - dx, p.y - dy};
            }
    }
    if (edge == 0) rows.erase(rows.begin());
    if (edge == 1) rows.pop_back();
    out.board.clear();
    for (size_t y = 0; y < rows.size(); ++y) {
        std::string row = rows[y];
        if (edge == 2) row.erase(0, 1);
        if (edge == 3) row.pop_back();
        if (y > 0) out.board += '\n';
        out.board += row;
    }
    return true;
}

}  // namespace

// One random change: a piece (or the king, or the goal) moves, a square opens or closes, two
// squares swap, or a trigger changes its square, kind, direction, steps or block.
void LevelGenerator::Mutate(const Settings& s, SeededRandom& rng, LevelModel& level, int width,
                            int height) {
    auto any = [&](int n) { return rng.Below(n); };
    // The extra one per row skips the line break: at width 5, square 7 is x = 2, y = 1 and sits at
    // 2 + 6 * 1 = 8 in the text.
    auto index = [&](int x, int y) { return static_cast<size_t>(x + (width + 1) * y); };
    auto cellAt = [&](int i) -> char& { return level.board[index(i % width, i / width)]; };
    const int cells = width * height;
    const bool triggers = !level.movables.empty();
    // 0 and 1 open or close a square, 2 to 4 move a piece, 5 swaps, and 6 to 9 change a trigger,
    // so that last range is drawn only when there is one.
    const int kind = any(triggers ? 10 : 6);
    auto fixed = [&](char c) { return s.kingCorner && (c == 'k' || c == 't'); };
    // The draw is made only when maxPieces is set, so turning the setting on also shifts every
    // later draw of the seed.
    if (s.maxPieces > 0 && any(6) == 0) {  // add a piece of the --pieces kinds, or take one off
        std::vector<int> pieces, free;
        for (int i = 0; i < cells; ++i) {
            const char c = cellAt(i);
            if (c == '.') free.push_back(i);
            if (c != '.' && c != 'x' && c != 't' && c != 'k') pieces.push_back(i);
        }
        // When the coin says add but the board is full or at maxPieces, a piece comes off instead.
        // The last piece is never taken.
        if (any(2) == 0 && static_cast<int>(pieces.size()) < s.maxPieces && !free.empty())
            cellAt(free[static_cast<size_t>(any(static_cast<int>(free.size())))]) =
                s.pieces[static_cast<size_t>(any(static_cast<int>(s.pieces.size())))];
        else if (pieces.size() > 1)
            cellAt(pieces[static_cast<size_t>(any(static_cast<int>(pieces.size())))]) = '.';
        return;
    }
    // Lets a climb fill up to s.triggers when the level has fewer, as a start level may.
    if (static_cast<int>(level.movables.size()) < s.triggers && any(8) == 0) {
        std::vector<char> flat;
        for (int i = 0; i < cells; ++i) flat.push_back(cellAt(i));
        AddTrigger(s, rng, flat, width, height, level);
        return;
    }
    // With fixTiles, kinds 0 and 1 fall through to moving a piece. An occupied square is left as
    // it is, and Search then skips the unchanged level.
    if (kind <= 1 && !s.fixTiles) {  // open or close a square
        const int i = any(cells);
        char& c = cellAt(i);
        if (c == '.')
            c = 'x';
        else if (c == 'x')
            c = '.';
    } else if (kind <= 4) {  // move a piece to a free square
        std::vector<int> pieces, free;
        for (int i = 0; i < cells; ++i) {
            const char c = cellAt(i);
            if (c == '.')
                free.push_back(i);
            else if (c != 'x' && !fixed(c))
                pieces.push_back(i);
        }
        if (pieces.empty() || free.empty()) return;
        // Swapping with a plain tile leaves a plain tile behind, so the holes stay put.
        std::swap(cellAt(pieces[static_cast<size_t>(any(static_cast<int>(pieces.size())))]),
                  cellAt(free[static_cast<size_t>(any(static_cast<int>(free.size())))]));
    } else if (kind == 5) {  // swap two squares of any kind
        const int a = any(cells), b = any(cells);
        if (fixed(cellAt(a)) || fixed(cellAt(b))) return;
        // A hole may trade places only with another hole here, which keeps the layout.
        if (s.fixTiles && ((cellAt(a) == 'x') != (cellAt(b) == 'x'))) return;
        std::swap(cellAt(a), cellAt(b));
    } else {  // change a trigger
        MovableModel& m =
            level.movables[static_cast<size_t>(any(static_cast<int>(level.movables.size())))];
        // Only the first block is ever edited, and it must exist and hold at least one square.
        MovableSet& block = m.blocks.front();
        const int what = any(5);
        if (what == 0) {
            // Any square of the rectangle can come up, a hole or the goal included; Passes decides
            // whether the level stands.
            m.trigger = Vec2{static_cast<float>(any(width)), static_cast<float>(any(height))};
        } else if (what == 1) {
            const std::string kinds = s.kinds.empty() ? s.pieces + "a" : s.kinds;
            m.targetPiece = KindOf(kinds[static_cast<size_t>(any(static_cast<int>(kinds.size())))]);
        } else if (what == 2) {
            block.direction = static_cast<MovableDirection>(any(s.diagonal ? 8 : 4));
        } else if (what == 3) {
            block.steps = 1 + any(s.stepsMax);
        } else {  // grow, shrink or shift the block by one square
            // Shrinking a block of one square, or growing one that is at blockMax, turns into a
            // shift, so an edit never empties a block or grows it past the limit.
            const int op = any(3);
            if (op == 0 && block.pieces.size() > 1) {
                block.pieces.erase(block.pieces.begin() +
                                   any(static_cast<int>(block.pieces.size())));
            } else if (op == 1 && static_cast<int>(block.pieces.size()) < s.blockMax) {
                const Vec2 p =
                    block.pieces[static_cast<size_t>(any(static_cast<int>(block.pieces.size())))];
                const int d = any(4);
                // A comparison counts as 1 or 0: from (2,1), d = 0 gives (3,1) and d = 3 gives
                // (2,0). A square the block already holds is not added twice.
                const Vec2 q{p.x + (d == 0) - (d == 1), p.y + (d == 2) - (d == 3)};
                if (std::find(block.pieces.begin(), block.pieces.end(), q) == block.pieces.end())
                    block.pieces.push_back(q);
            } else {
                const int d = any(4);
                for (Vec2& p : block.pieces) {
                    p.x += static_cast<float>((d == 0) - (d == 1));
                    p.y += static_cast<float>((d == 2) - (d == 3));
                }
            }
        }
    }
}

// The smallest rectangle that keeps the level as long: drop edge lines while the shortest
// solution does not get shorter.
void LevelGenerator::Trim(const Settings& s, Candidate& c) {
    Settings keep = s;
    // Fixed at the starting length for all cuts, so Passes turns down a shorter level, while a
    // longer one is accepted up to 1000 moves.
    keep.minMoves = c.result.fewestMoves;
    keep.maxMoves = 1000;
    // Goes round again after any cut, because losing one line can make another removable. It ends
    // because each cut shrinks the board and WithoutEdge stops at two lines.
    for (bool changed = true; changed;) {
        changed = false;
        for (int edge = 0; edge < 4; ++edge) {
            Candidate next;
            next.level.id = c.level.id;
            LevelSolver::Result r;
            if (!WithoutEdge(c.level, edge, next.level)) continue;
            if (!Passes(keep, next.level, r)) continue;
            next.result = std::move(r);
            c = std::move(next);
            changed = true;
        }
    }
}

// One search: random boards kept when they pass, then a climb from the best by random
// changes that keep the score at least as high.
std::vector<LevelGenerator::Candidate> LevelGenerator::Search(const Settings& s,
                                                              std::uint64_t seed,
                                                              const TimeUp& timeUp) {
    SeededRandom rng(seed);
    std::vector<Candidate> kept;
    // Strictly greater, so with the stable sort equal scores stay in the order they were found.
    auto better = [&](const Candidate& a, const Candidate& b) {
        return Score(s, a.level, a.result) > Score(s, b.level, b.result);
    };
    // Part 0 is the random boards and each climb is one more: with climb set, climbFrom 0 and top
    // 10 there are 11 parts.
    const int parts = 1 + (s.climb > 0 ? std::max(s.climbFrom > 0 ? s.climbFrom : s.top, 1) : 0);
    if (!s.startLevel.board.empty()) {
        LevelSolver::Options solve;
        solve.maxStates = s.maxStates;
        // A start level goes in with whatever the solver says of it; Passes is not asked.
        kept.push_back({s.startLevel, LevelSolver::Solve(s.startLevel, solve)});
    } else {
        // A climb starts from any board that passes, however short; the length filter then
        // applies to where it ends.
        Settings first = s;
        if (s.climb > 0) first.minMoves = 1;
        for (int t = 0; t < s.tries && !(timeUp && timeUp(0, parts)); ++t) {
            LevelModel level;
            level.id = t + 1;
            if (!Random(s, rng, level)) continue;
            LevelSolver::Result result;
            if (!Passes(first, level, result)) continue;
            kept.push_back({std::move(level), std::move(result)});
        }
    }
    std::stable_sort(kept.begin(), kept.end(), better);
    if (s.climb > 0) {
        Settings climbing = s;
        // The climb may pass through levels shorter than minMoves; the filter after it applies the
        // real limit.
        climbing.minMoves = 1;
        const size_t from =
            std::min(kept.size(), static_cast<size_t>(s.climbFrom > 0 ? s.climbFrom : s.top));
        for (size_t k = 0; k < from; ++k) {
            Candidate best = kept[k];
            Candidate current = best;
            for (int step = 0; step < s.climb; ++step) {
                // Ends this climb only; the next one asks again with its own part number.
                if (timeUp && timeUp(static_cast<int>(k) + 1, parts)) break;
                Candidate next = current;
                // Below(3) / 2 is 0, 0 or 1, so two steps in three make one change and the third
                // makes two.
                const int changes = 1 + rng.Below(3) / 2;
                for (int c = 0; c < changes; ++c) Mutate(s, rng, next.level, s.width, s.height);
                // Saves solving a level again when the changes did nothing or cancelled out.
                if (ToJson(next.level) == ToJson(current.level)) continue;
                if (!Passes(climbing, next.level, next.result)) continue;
                // An equal score is accepted, which lets the climb drift across levels of the same
                // worth; `best` changes only for a strictly higher one.
                if (Score(s, next.level, next.result) < Score(s, current.level, current.result))
                    continue;
                current = std::move(next);
                if (better(current, best)) best = current;
            }
            kept[k] = std::move(best);
        }
        // Drops the candidates that were not climbed from. Without a climb the full list is
        // returned, and `top` does not shorten it.
        kept.resize(from);
        std::erase_if(kept, [&](const Candidate& c) { return c.result.fewestMoves < s.minMoves; });
        std::stable_sort(kept.begin(), kept.end(), better);
    }
    return kept;
}
