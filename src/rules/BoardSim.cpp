#include "rules/BoardSim.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "engine/core/TextForm.h"
#include "level/Board.h"
#include "rules/PathFindingService.h"
#include "rules/PiecePathService.h"

namespace {

// Handles ASCII letters only and does not depend on the locale.
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string SquareText(int x, int y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

std::string SquareText(Vec2 v) {
    // Only squares that fit an int print as one; 1e30 is shown as the float it is.
    if (v.x == std::floor(v.x) && v.y == std::floor(v.y) && std::fabs(v.x) < 1.0e6f &&
        std::fabs(v.y) < 1.0e6f)
        return SquareText(static_cast<int>(v.x), static_cast<int>(v.y));
    return text::ToText(v);
}

}  // namespace

BoardSim::BoardSim(const LevelModel& level) : paths_(std::make_unique<PathFindingService>()) {
    const Board board(level.board);
    width_ = static_cast<int>(board.size.x);
    height_ = static_cast<int>(board.size.y);
    // Each movable has one bit in the 64-bit State::active.
    if (level.movables.size() > 64)
        throw std::runtime_error("level " + std::to_string(level.id) + " has " +
                                 std::to_string(level.movables.size()) +
                                 " movables; the level tool handles at most 64");

    for (const MovableModel& movable : level.movables) {
        Trigger trigger;
        trigger.kind = movable.targetPiece;
        trigger.square = movable.trigger;
        for (const MovableSet& set : movable.blocks) {
            const Vec2 v = set.GetDirection();
            Block block;
            // Rounded, not truncated: a component of 0.9999 must give a step of 1, not 0.
            block.vx = static_cast<int>(std::lround(v.x));
            block.vy = static_cast<int>(std::lround(v.y));
            block.squares = set.pieces;
            trigger.blocks.push_back(std::move(block));
        }
        triggers_.push_back(std::move(trigger));
    }

    // The same walk over the layout as the board build: holes get no tile, the first movable
    // on a square is the one its tile carries.
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const std::string& c = board.ElementAt(static_cast<float>(x), static_cast<float>(y));
            if (c == Board::EMPTY) continue;
            TileInfo info;
            info.start = Vec2{static_cast<float>(x), static_cast<float>(y)};
            info.goal = c == Board::GOAL;
            if (const MovableModel* movable = level.GetMovable(info.start)) {
                // The position in level.movables, worked out from the pointer. The same number
                // selects the entry in triggers_ and the bit in State::active.
                info.movable = static_cast<int>(movable - level.movables.data());
                triggers_[static_cast<size_t>(info.movable)].attached = true;
            }
            Cell cell{x, y, 0};
            // The lower-case letter decides whether this is a piece, but the cell keeps the letter
            // as written, since its case matters to the king tests.
            if (Board::IsPiece(std::string(1, Lower(c[0])))) cell.piece = c[0];
            tiles_.push_back(info);
            start_.tiles.push_back(cell);
        }
    }

    // Kinds and rules by code, looked up once: the search asks for them millions of times.
    const auto& rules = PieceMovementService::Instance().rules;
    // Covers all 256 byte values, so a piece letter cast to unsigned char is always a valid index.
    for (int c = 0; c < 256; ++c) {
        const char ch = static_cast<char>(c);
        kindOf_[static_cast<size_t>(c)] = PieceType::GetName(std::string(1, ch));
        const auto it = rules.find(std::string(1, Lower(ch)));
        // Both cases of a letter share a rule. A letter without one gets null, which IsLegal takes
        // as unable to move.
        ruleOf_[static_cast<size_t>(c)] = it == rules.end() ? nullptr : it->second;
    }
}

// Defaulted here, where PathFindingService is a complete type, as the unique_ptr needs to delete
// it.
BoardSim::~BoardSim() = default;
BoardSim::BoardSim(BoardSim&&) noexcept = default;
BoardSim& BoardSim::operator=(BoardSim&&) noexcept = default;

// Searches the current squares, not the starting ones. Gives -1 for a hole or a square off the
// board, and the lowest index if two tiles share a square.
int BoardSim::TileAt(const State& state, Vec2 square) const {
    for (size_t i = 0; i < state.tiles.size(); ++i) {
        if (SquareOf(state.tiles[i]) == square) return static_cast<int>(i);
    }
    return -1;
}

bool BoardSim::IsLegal(const State& state, Move move) const {
    const size_t count = state.tiles.size();
    if (move.source < 0 || move.target < 0 || static_cast<size_t>(move.source) >= count ||
        static_cast<size_t>(move.target) >= count || move.source == move.target)
        return false;
    const Cell& from = state.tiles[static_cast<size_t>(move.source)];
    // The king's tile drops clicks (exactly "k"); the goal is never a target.
    if (from.piece == 0 || from.piece == PieceType::King[0]) return false;
    if (tiles_[static_cast<size_t>(move.target)].goal) return false;
    // A plain char may be signed, and without the cast a high value would index below the table.
    const auto rule = ruleOf_[static_cast<unsigned char>(from.piece)];
    const Cell& to = state.tiles[static_cast<size_t>(move.target)];
    if (!rule || !rule(SquareOf(from), SquareOf(to))) return false;

    // The path check as the board does it: the squares after the source, each counted once,
    // must all hold a tile without a piece.
    // Kept between calls: the search asks this for every piece and tile of every state.
    thread_local std::vector<Vec2> path;
    thread_local std::vector<Vec2> steps;
    const char code = Lower(from.piece);
    PiecePathService::BuildPath(std::string_view(&code, 1), SquareOf(from), SquareOf(to), path);
    steps.clear();
    for (const Vec2& p : path) {
        // The source holds the moving piece itself and would otherwise count as blocked.
        if (p == SquareOf(from)) continue;
        if (std::find(steps.begin(), steps.end(), p) == steps.end()) steps.push_back(p);
    }
    size_t free = 0;
    for (const Cell& cell : state.tiles) {
        if (cell.piece == 0 && std::find(steps.begin(), steps.end(), SquareOf(cell)) != steps.end())
            ++free;
    }
    // A step over a hole or an occupied tile adds nothing to the count. With three steps and one
    // of them a hole, free is 2 and the move is refused.
    return free == steps.size();
}

void BoardSim::LegalMoves(const State& state, std::vector<Move>& out) const {
    out.clear();
    const int count = static_cast<int>(state.tiles.size());
    for (int s = 0; s < count; ++s) {
        const char piece = state.tiles[static_cast<size_t>(s)].piece;
        // IsLegal would refuse these as well; testing here saves the loop over all targets.
        if (piece == 0 || piece == PieceType::King[0]) continue;
        for (int t = 0; t < count; ++t) {
            if (t != s && IsLegal(state, {s, t})) out.push_back({s, t});
        }
    }
}

// Takes -1 for a tile without a movable. The piece is the one that moved, whether it arrived on
// the trigger or left it.
bool BoardSim::Fires(int movable, char piece) const {
    if (movable < 0) return false;
    const auto kind = triggers_[static_cast<size_t>(movable)].kind;
    return kind == PieceType::PieceList::Any || kind == kindOf_[static_cast<unsigned char>(piece)];
}

void BoardSim::QueueSlides(const State& state, int movable, std::vector<Slide>& slides,
                           Report* report) const {
    const bool active = (state.active >> movable) & 1u;
    for (const Block& block : triggers_[static_cast<size_t>(movable)].blocks) {
        const int vx = active ? block.vx : -block.vx;
        const int vy = active ? block.vy : -block.vy;
        for (const Vec2& p : block.squares) {
            // Out: the tile still on its starting square; back: the square it was slid to.
            const Vec2 at =
                active ? p : Vec2{p.x - static_cast<float>(vx), p.y + static_cast<float>(vy)};
            int tile = TileAt(state, at);
            // Back: only a tile that went out, never one that has stood on its own square all
            // along (a block square that was a hole sent nothing out).
            if (tile >= 0 && !active &&
                SquareOf(state.tiles[static_cast<size_t>(tile)]) ==
                    tiles_[static_cast<size_t>(tile)].start)
                tile = -1;
            if (tile < 0) {
                // Skipped, as the board skips it; the level is at fault.
                if (report)
                    report->faults.push_back(
                        "trigger " + SquareText(triggers_[static_cast<size_t>(movable)].square) +
                        " finds no tile on block square " + SquareText(at));
                continue;
            }
            slides.push_back({tile, vx, vy, movable});
        }
    }
}

// Does not check the move: the caller passes one that IsLegal accepts. The state is changed in
// place, so a search has to copy it first to keep the old one.
void BoardSim::Apply(State& state, Move move, Report* report) const {
    auto& source = state.tiles[static_cast<size_t>(move.source)];
    auto& target = state.tiles[static_cast<size_t>(move.target)];
    const char piece = source.piece;
    source.piece = 0;
    target.piece = piece;

    // The target's trigger first, then the source's.
    int fired[2];
    int count = 0;
    for (int movable : {tiles_[static_cast<size_t>(move.target)].movable,
                        tiles_[static_cast<size_t>(move.source)].movable})
        if (Fires(movable, piece)) fired[count++] = movable;
    if (count > 0) FireMovables(state, fired, count, report);
}

void BoardSim::FireMovables(State& state, const int* fired, int count, Report* report) const {
    // Every lookup of both firings happens before any tile has changed square: a tile's
    // square changes only when its slide ends, and both slides run at the same time.
    std::vector<Slide> slides;
    for (int i = 0; i < count; ++i) {
        const int movable = fired[i];
        // Flipped even when no tile is found to slide, so the bit follows the firings and not the
        // slides.
        state.active ^= std::uint64_t{1} << movable;
        if (report) report->fired.push_back(movable);
        QueueSlides(state, movable, slides, report);
    }
    if (slides.empty()) return;

    // Displacements add up, so a tile queued by both firings gets the sum of the two.
    for (const Slide& slide : slides) {
        Cell& cell = state.tiles[static_cast<size_t>(slide.tile)];
        cell.x += slide.vx;
        cell.y -= slide.vy;
    }
    // The state is final here. What follows only fills the report, and a caller without one skips
    // its cost.
    if (!report) return;

    std::vector<int> moved;
    for (const Slide& slide : slides) {
        if (std::find(moved.begin(), moved.end(), slide.tile) != moved.end()) {
            report->faults.push_back("tile " +
                                     SquareText(tiles_[static_cast<size_t>(slide.tile)].start) +
                                     " slides twice in one move");
        } else {
            moved.push_back(slide.tile);
        }
    }
    // The binary search below needs this order.
    std::sort(moved.begin(), moved.end());
    report->slidTiles = moved;
    for (int tile : moved) {
        const Cell& cell = state.tiles[static_cast<size_t>(tile)];
        for (size_t other = 0; other < state.tiles.size(); ++other) {
            if (static_cast<int>(other) == tile) continue;
            const Cell& o = state.tiles[other];
            // Report a pair once: when both slid, only from the lower index.
            const bool otherMoved =
                std::binary_search(moved.begin(), moved.end(), static_cast<int>(other));
            // If tiles 4 and 7 slide onto one square, the pair is reported at 4 and skipped at 7.
            // A resting tile 2 under tile 4 is still reported, as it has no turn of its own.
            if (otherMoved && static_cast<int>(other) < tile) continue;
            if (o.x == cell.x && o.y == cell.y)
                report->faults.push_back(
                    "tile " + SquareText(tiles_[static_cast<size_t>(tile)].start) + " lands on " +
                    SquareText(cell.x, cell.y) + " where another tile stands");
        }
    }
}

// The goal belongs to a tile, so its square follows that tile when it slides. On false, one of the
// two outputs may have been written and neither should be used.
bool BoardSim::FindKingAndGoal(const State& state, Vec2& king, Vec2& goal) const {
    bool hasKing = false, hasGoal = false;
    for (size_t i = 0; i < state.tiles.size() && !(hasKing && hasGoal); ++i) {
        if (!hasKing && state.tiles[i].piece == PieceType::King[0]) {
            king = SquareOf(state.tiles[i]);
            hasKing = true;
        }
        if (!hasGoal && tiles_[i].goal) {
            goal = SquareOf(state.tiles[i]);
            hasGoal = true;
        }
    }
    return hasKing && hasGoal;
}

bool BoardSim::Won(const State& state) const {
    Vec2 king, goal;
    if (!FindKingAndGoal(state, king, goal)) return false;
    // The grid is built anew from this state and stays in paths_ after the call, replacing the one
    // of the state asked about before.
    paths_->CreateGrid(
        state.tiles, width_, height_, [](const Cell& c) { return SquareOf(c); },
        [](const Cell& c) { return c.piece == 0; });
    return paths_->HasPath(king, goal);
}

std::vector<Vec2> BoardSim::Route(const State& state) const {
    // Also builds the grid that GetPath reads below, so no other state may be asked about in
    // between.
    if (!Won(state)) return {};
    Vec2 king, goal;
    FindKingAndGoal(state, king, goal);
    return paths_->GetPath(king, goal);
}

namespace {

// Tile indices take two bytes: a 32 x 32 board has up to 1024 tiles. No index reaches the
// separator's value.
constexpr std::uint16_t KEY_SEPARATOR = 0xFFFF;

void PutIndex(std::string& key, std::uint16_t index) {
    key.append(reinterpret_cast<const char*>(&index), sizeof index);
}

std::uint16_t GetIndex(const std::string& key, size_t at) {
    std::uint16_t index = 0;
    // Copied with memcpy because the three-byte piece entries leave later indices at odd offsets.
    std::memcpy(&index, key.data() + at, sizeof index);
    return index;
}

}  // namespace

// Both lists go in ascending tile order, so equal states give equal keys. Two pieces and one slid
// tile take 8 + 2 * 3 + 2 + 6 = 22 bytes. Numbers are stored in the machine's own byte order.
std::string BoardSim::Key(const State& state) const {
    // Active bits, then (tile, piece) for every tile with a piece, a separator, then
    // (tile, dx, dy) for every tile off its starting square.
    std::string key(8, '\0');
    std::memcpy(key.data(), &state.active, 8);
    for (size_t i = 0; i < state.tiles.size(); ++i) {
        if (state.tiles[i].piece == 0) continue;
        PutIndex(key, static_cast<std::uint16_t>(i));
        key.push_back(state.tiles[i].piece);
    }
    PutIndex(key, KEY_SEPARATOR);
    for (size_t i = 0; i < state.tiles.size(); ++i) {
        // Measured from the starting square, so a tile that has slid out and back adds nothing to
        // the key.
        const int dx = state.tiles[i].x - static_cast<int>(tiles_[i].start.x);
        const int dy = state.tiles[i].y - static_cast<int>(tiles_[i].start.y);
        if (dx == 0 && dy == 0) continue;
        const std::int16_t d[2] = {static_cast<std::int16_t>(dx), static_cast<std::int16_t>(dy)};
        PutIndex(key, static_cast<std::uint16_t>(i));
        key.append(reinterpret_cast<const char*>(d), sizeof d);
    }
    return key;
}

// Expects a key that Key made for the same level. There is no check of length or indices, and the
// first loop relies on finding the separator.
BoardSim::State BoardSim::FromKey(const std::string& key) const {
    State state;
    state.tiles.resize(tiles_.size());
    for (size_t i = 0; i < tiles_.size(); ++i) {
        // Starts from the bare layout and not from start_, whose pieces would remain on tiles the
        // key does not mention.
        state.tiles[i] = {static_cast<int>(tiles_[i].start.x), static_cast<int>(tiles_[i].start.y),
                          0};
    }
    std::memcpy(&state.active, key.data(), 8);
    size_t at = 8;
    while (GetIndex(key, at) != KEY_SEPARATOR) {
        state.tiles[GetIndex(key, at)].piece = key[at + 2];
        // Two bytes of index and one of piece.
        at += 3;
    }
    at += 2;
    while (at < key.size()) {
        std::int16_t d[2];
        std::memcpy(d, key.data() + at + 2, sizeof d);
        Cell& cell = state.tiles[GetIndex(key, at)];
        // Added, because the cell already stands on its starting square.
        cell.x += d[0];
        cell.y += d[1];
        at += 2 + sizeof d;
    }
    return state;
}
