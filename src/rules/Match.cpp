/*
 * Plays one level over BoardSim, which decides what is legal and applies moves, and adds a history
 * to it. The queries read Current(), the state under the cursor, so they follow a move, an undo or
 * a redo without further bookkeeping. Play checks a move, applies it to a copy, builds the report
 * by comparing the states before and after, then appends the new state. Undo and Redo only shift
 * the cursor.
 */
#include "rules/Match.h"

#include <algorithm>
#include <stdexcept>

#include "level/PieceType.h"
#include "rules/PieceMovementService.h"
#include "rules/PiecePathService.h"

// level_ is declared before sim_, so the level is in place when sim_ is built from it. Pushing the
// start state keeps history_ from being empty, which Current() relies on.
Match::Match(LevelModel level) : level_(std::move(level)), sim_(level_) {
    history_.push_back(sim_.Start());
}

Vec2 Match::SquareOf(int tile) const {
    return BoardSim::SquareOf(Current().tiles.at(static_cast<size_t>(tile)));
}

char Match::PieceOn(int tile) const {
    return Current().tiles.at(static_cast<size_t>(tile)).piece;
}

// Compares the number of free tiles on the path with the path's length, so a square without a tile
// fails just like an occupied one: three squares with one gap give 2 against 3. Pass each square
// once, since a repeat adds to the length but not to the count. An empty path counts as free.
bool Match::PathFree(const std::vector<Vec2>& path) const {
    size_t free = 0;
    for (int t = 0; t < TileCount(); ++t) {
        if (PieceOn(t) != 0) continue;
        for (const Vec2& p : path) {
            if (SquareOf(t) == p) {
                ++free;
                break;
            }
        }
    }
    return free == path.size();
}

// A square without a tile is no hit, so a path with a gap can fail PathFree and still give false
// here.
bool Match::PieceInPath(const std::vector<Vec2>& path) const {
    for (int t = 0; t < TileCount(); ++t) {
        if (PieceOn(t) == 0) continue;
        for (const Vec2& p : path)
            if (SquareOf(t) == p) return true;
    }
    return false;
}

bool Match::IsGoal(int tile) const {
    return sim_.Tiles().at(static_cast<size_t>(tile)).goal;
}

int Match::MovableOf(int tile) const {
    return sim_.Tiles().at(static_cast<size_t>(tile)).movable;
}

// The range check keeps the shift count below 64 and turns -1, no trigger, into false.
bool Match::TriggerActive(int movable) const {
    return movable >= 0 && movable < 64 && ((Current().active >> movable) & 1u) != 0;
}

std::vector<BoardSim::Move> Match::LegalMoves() const {
    std::vector<BoardSim::Move> moves;
    sim_.LegalMoves(Current(), moves);
    return moves;
}

Match::Verdict Match::Judge(int source, int target) const {
    Verdict verdict;
    const auto& tiles = Current().tiles;
    // An index out of range, or a source without a piece, leaves both parts of the verdict false.
    if (source < 0 || target < 0 || source >= TileCount() || target >= TileCount()) return verdict;
    const BoardSim::Cell& from = tiles[static_cast<size_t>(source)];
    const BoardSim::Cell& to = tiles[static_cast<size_t>(target)];
    if (from.piece == 0) return verdict;
    const std::string code(1, from.piece);
    const Vec2 a = BoardSim::SquareOf(from);
    const Vec2 b = BoardSim::SquareOf(to);
    verdict.rule = PieceMovementService::Instance().CanMove(code, a, b);

    // The squares the move passes and lands on, each once, without the one it leaves.
    std::vector<Vec2> path;
    PiecePathService::BuildPath(PieceType::LowerCode(code), a, b, path);
    // The source is left out because the moving piece stands on it and would block its own path.
    std::vector<Vec2> steps;
    for (const Vec2& p : path)
        if (p != a && std::find(steps.begin(), steps.end(), p) == steps.end()) steps.push_back(p);
    size_t free = 0;
    for (const BoardSim::Cell& cell : tiles)
        if (cell.piece == 0 &&
            std::find(steps.begin(), steps.end(), BoardSim::SquareOf(cell)) != steps.end())
            ++free;
    verdict.path = free == steps.size();
    verdict.steps = static_cast<int>(steps.size());
    return verdict;
}

bool Match::IsLegal(int source, int target) const {
    return sim_.IsLegal(Current(), {source, target});
}

std::optional<Match::Report> Match::Play(BoardSim::Move move) {
    if (!IsLegal(move.source, move.target)) return std::nullopt;
    const BoardSim::State before = Current();
    BoardSim::State after = before;
    BoardSim::Report simReport;
    sim_.Apply(after, move, &simReport);

    Report report;
    report.move = move;
    report.piece = before.tiles[static_cast<size_t>(move.source)].piece;
    report.from = BoardSim::SquareOf(before.tiles[static_cast<size_t>(move.source)]);
    report.to = BoardSim::SquareOf(before.tiles[static_cast<size_t>(move.target)]);
    for (int movable : simReport.fired) {
        Firing firing;
        firing.movable = movable;
        firing.active = ((after.active >> movable) & 1u) != 0;
        for (int t = 0; t < TileCount(); ++t)
            if (MovableOf(t) == movable) {
                firing.tile = t;
                break;
            }
        // A trigger that has just switched off sends its blocks back, so their directions are
        // negated.
        for (const MovableSet& block : level_.movables[static_cast<size_t>(movable)].blocks)
            firing.directions.push_back(firing.active ? block.GetDirection()
                                                      : -block.GetDirection());
        report.fired.push_back(std::move(firing));
    }
    // A slide changes a tile's square but not its index, so equal indexes in both states mean the
    // same tile.
    for (size_t t = 0; t < after.tiles.size(); ++t) {
        const Vec2 from = BoardSim::SquareOf(before.tiles[t]);
        const Vec2 to = BoardSim::SquareOf(after.tiles[t]);
        if (from != to) report.slid.push_back({static_cast<int>(t), from, to});
    }
    report.faults = std::move(simReport.faults);

    // Undone states go first: with five states and the cursor at 2, three remain, the new one
    // lands at index 3 and the cursor follows.
    history_.resize(cursor_ + 1);
    history_.push_back(std::move(after));
    cursor_ += 1;
    return report;
}

bool Match::Undo() {
    if (!CanUndo()) return false;
    cursor_ -= 1;
    return true;
}

bool Match::Redo() {
    if (!CanRedo()) return false;
    cursor_ += 1;
    return true;
}

void Match::Restart() {
    history_.assign(1, sim_.Start());
    cursor_ = 0;
}

bool Match::Won() const {
    return cursor_ > 0 && sim_.Won(Current());
}

std::vector<Vec2> Match::Route() const {
    if (!Won()) return {};
    return sim_.Route(Current());
}

Vec2 Match::KingSquare() const {
    for (const BoardSim::Cell& cell : Current().tiles)
        if (cell.piece == PieceType::King[0]) return BoardSim::SquareOf(cell);
    throw std::runtime_error("Level " + std::to_string(level_.id) + " has no king");
}

Vec2 Match::GoalSquare() const {
    for (int t = 0; t < TileCount(); ++t)
        if (IsGoal(t)) return SquareOf(t);
    throw std::runtime_error("Level " + std::to_string(level_.id) + " has no goal");
}
