/*
 * Reads a level of the level file into a small grid of cells and a list of triggers, changes it by
 * single edits and writes it back as a level model. Reading goes through the same bounds-checked
 * cell access the edits use and refuses what the grid cannot hold. In each edit the checks that
 * throw run before the first write, so a refused edit leaves the level as it was. Cells and
 * triggers are separate state, so an edit that removes squares also has to clean up the triggers
 * and block tiles that name them.
 */
#include "editor/EditableLevel.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

bool IsPieceCode(char c) {
    return c == 'k' || c == 'b' || c == 'n' || c == 'q' || c == 'r' || c == 'p';
}

// Turns a model's float position into a whole square. Infinity equals its own floor, so it needs
// the finite test; the range test comes before the cast because casting a float that does not fit
// an int is undefined. On a board 4 wide, x = 3 passes, 3.5 lies between squares and 4 is off the
// board.
EditSquare SquareOf(Vec2 v, int width, int height, const std::string& what) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || v.x != std::floor(v.x) ||
        v.y != std::floor(v.y))
        throw EditRefused(what + " lies between squares");
    if (v.x < 0 || v.y < 0 || v.x >= static_cast<float>(width) || v.y >= static_cast<float>(height))
        throw EditRefused(what + " is off the board");
    return {static_cast<int>(v.x), static_cast<int>(v.y)};
}

Vec2 ToVec2(EditSquare s) {
    return {static_cast<float>(s.x), static_cast<float>(s.y)};
}

}  // namespace

std::string SquareText(EditSquare s) {
    return "(" + std::to_string(s.x) + ", " + std::to_string(s.y) + ")";
}

EditableLevel::EditableLevel(int width, int height) {
    if (width < 1 || height < 1 || width > MAX_SIDE || height > MAX_SIDE)
        throw EditRefused("a board is 1 to 8 squares wide and high");
    width_ = width;
    height_ = height;
    cells_.assign(static_cast<size_t>(width * height), PLAIN);
}

// Builds the result in a local level, so a throw halfway leaves nothing half read. Rows are split
// at '\n' and the first one sets the width: "..\nk." gives a 2 x 2 board with the king on (0, 1).
EditableLevel EditableLevel::FromLevel(const LevelModel& level) {
    // Starting with one row means an empty board still has a front row; its width of 0 is then
    // refused. A newline at the very end opens an empty last row, which fails the length check
    // below.
    std::vector<std::string> rows(1);
    for (char c : level.board) {
        if (c == '\n')
            rows.emplace_back();
        else
            rows.back() += c;
    }
    const int height = static_cast<int>(rows.size());
    const int width = static_cast<int>(rows.front().size());
    if (width < 1 || width > MAX_SIDE || height > MAX_SIDE)
        throw EditRefused("the board is larger than 8 x 8 or empty");
    EditableLevel out(width, height);
    for (int y = 0; y < height; ++y) {
        const std::string& row = rows[static_cast<size_t>(y)];
        if (static_cast<int>(row.size()) != width)
            throw EditRefused("row " + std::to_string(y) + " is not as long as the first");
        for (int x = 0; x < width; ++x) {
            const char raw = row[static_cast<size_t>(x)];
            // The cast to unsigned char is needed because std::tolower is undefined for negative
            // values other than EOF, which a plain char can hold.
            const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(raw)));
            // Board letters count as written: "K" is no king and "T" no goal, and an upper-case
            // piece answers to no trigger of its kind. The editor holds the lower-case codes
            // only, so such a board is refused rather than read as something else.
            if (raw != lower && (IsPieceCode(lower) || lower == HOLE || lower == GOAL))
                throw EditRefused("square " + SquareText({x, y}) + " holds \"" +
                                  std::string(1, raw) +
                                  "\": board letters are lower case (\"k\" the king, \"t\" the "
                                  "goal, \"x\" a hole)");
            // Any character that is not a hole, the goal or a piece becomes a plain tile, so the
            // original character does not come back from ToLevel.
            char cell = PLAIN;
            if (raw == HOLE || raw == GOAL)
                cell = raw;
            else if (IsPieceCode(raw))
                cell = raw;
            out.Cell({x, y}) = cell;
        }
    }
    // The editor keeps one of each: a level with two could not be edited as it reads.
    if (std::count(out.cells_.begin(), out.cells_.end(), 'k') > 1)
        throw EditRefused("the level has two kings");
    if (std::count(out.cells_.begin(), out.cells_.end(), GOAL) > 1)
        throw EditRefused("the level has two goals");
    for (const MovableModel& m : level.movables) {
        EditTrigger t;
        t.at = SquareOf(m.trigger, width, height, "a trigger");
        // The enum came from the model and may hold any number, so it is range-checked as an int;
        // values from 0 up to that of Any pass.
        const int kind = static_cast<int>(m.targetPiece);
        if (kind < 0 || kind > static_cast<int>(PieceType::PieceList::Any))
            throw EditRefused("trigger " + SquareText(t.at) + " has an unknown piece kind");
        t.kind = m.targetPiece;
        if (m.blocks.size() > static_cast<size_t>(MAX_BLOCKS))
            throw EditRefused("trigger " + SquareText(t.at) + " has more than 4 blocks");
        for (const MovableSet& set : m.blocks) {
            EditBlock b;
            const int direction = static_cast<int>(set.direction);
            if (direction < 0 || direction > static_cast<int>(MovableDirection::DownRight))
                throw EditRefused("trigger " + SquareText(t.at) +
                                  " slides in an unknown direction");
            if (set.steps < 1 || set.steps > MAX_STEPS)
                throw EditRefused("trigger " + SquareText(t.at) + " slides 1 to 7 squares at most");
            b.direction = set.direction;
            b.steps = set.steps;
            for (Vec2 p : set.pieces) {
                const EditSquare tile = SquareOf(p, width, height, "a block tile");
                // Tiles must be unique within one block, since ToggleBlockTile treats a listed
                // tile as one to take out. The same tile may still stand in two different blocks.
                if (std::find(b.tiles.begin(), b.tiles.end(), tile) != b.tiles.end())
                    throw EditRefused("block tile " + SquareText(tile) + " is listed twice");
                b.tiles.push_back(tile);
            }
            t.blocks.push_back(std::move(b));
        }
        // One trigger per square is what lets TriggerAt and the edits find a trigger by its square
        // alone.
        if (out.TriggerAt(t.at) != nullptr)
            throw EditRefused("two triggers on " + SquareText(t.at));
        out.triggers_.push_back(std::move(t));
    }
    return out;
}

// The editor holds no id, so the caller supplies it. Newlines go between rows only, not after the
// last, which is the form FromLevel reads back; triggers, blocks and tiles keep their order.
LevelModel EditableLevel::ToLevel(int id) const {
    LevelModel level;
    level.id = id;
    for (int y = 0; y < height_; ++y) {
        if (y > 0) level.board += '\n';
        for (int x = 0; x < width_; ++x) level.board += At({x, y});
    }
    for (const EditTrigger& t : triggers_) {
        MovableModel m;
        m.targetPiece = t.kind;
        m.trigger = ToVec2(t.at);
        for (const EditBlock& b : t.blocks) {
            MovableSet set;
            set.direction = b.direction;
            set.steps = b.steps;
            for (EditSquare s : b.tiles) set.pieces.push_back(ToVec2(s));
            m.blocks.push_back(std::move(set));
        }
        level.movables.push_back(std::move(m));
    }
    return level;
}

bool EditableLevel::Inside(EditSquare s) const {
    return s.x >= 0 && s.y >= 0 && s.x < width_ && s.y < height_;
}

void EditableLevel::RequireInside(EditSquare s) const {
    if (!Inside(s)) throw EditRefused("square " + SquareText(s) + " is off the board");
}

char EditableLevel::At(EditSquare s) const {
    RequireInside(s);
    // Row by row: on a board 4 wide, square (1, 2) is index 1 + 4 * 2 = 9.
    return cells_[static_cast<size_t>(s.x + width_ * s.y)];
}

// The reference points into the cell vector, so it must not be kept across a Resize, which
// replaces that vector.
char& EditableLevel::Cell(EditSquare s) {
    RequireInside(s);
    return cells_[static_cast<size_t>(s.x + width_ * s.y)];
}

// The pointer goes into the trigger vector: adding or removing a trigger may leave it dangling, so
// look it up again after an edit.
const EditTrigger* EditableLevel::TriggerAt(EditSquare s) const {
    for (const EditTrigger& t : triggers_)
        if (t.at == s) return &t;
    return nullptr;
}

std::optional<EditSquare> EditableLevel::Find(char cell) const {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (At({x, y}) == cell) return EditSquare{x, y};
    return std::nullopt;
}

// A block that loses its last tile stays as an empty block, and its trigger stays too, so the
// block numbers that SetTrigger and ToggleBlockTile take do not shift.
void EditableLevel::Forget(EditSquare s) {
    std::erase_if(triggers_, [s](const EditTrigger& t) { return t.at == s; });
    for (EditTrigger& t : triggers_)
        for (EditBlock& b : t.blocks) std::erase(b.tiles, s);
}

bool EditableLevel::SetTile(EditSquare s, bool hole) {
    // Making a hole can change the cell, the trigger and block tiles at once, so the result is
    // found by comparing the whole level with this copy.
    const EditableLevel before = *this;
    char& cell = Cell(s);
    if (hole) {
        cell = HOLE;
        Forget(s);
    } else {
        // Only the cell is reset here; a trigger on the square and its place in blocks are kept.
        cell = PLAIN;
    }
    return !(*this == before);
}

bool EditableLevel::SetPiece(EditSquare s, char code) {
    if (!IsPieceCode(code)) throw EditRefused(std::string("no piece is written '") + code + "'");
    char& cell = Cell(s);
    if (cell == code) return false;
    // The old king is cleared before the new one is written, so there are never two. It cannot be
    // on this square, as the same code returned above. Clearing it does not resize the vector, so
    // `cell` stays valid.
    if (code == 'k')
        if (auto king = Find('k')) Cell(*king) = PLAIN;
    cell = code;
    return true;
}

bool EditableLevel::SetGoal(EditSquare s) {
    const EditableLevel before = *this;
    RequireInside(s);
    // Clearing first and setting second also works when the goal is already here: the cell ends as
    // the goal again, and the edit reports no change unless a trigger was removed.
    if (auto goal = Find(GOAL)) Cell(*goal) = PLAIN;
    Cell(s) = GOAL;
    // Only the trigger goes; unlike a hole, the goal square may remain a tile of a block.
    std::erase_if(triggers_, [s](const EditTrigger& t) { return t.at == s; });
    return !(*this == before);
}

bool EditableLevel::Resize(int width, int height) {
    if (width < 1 || height < 1 || width > MAX_SIDE || height > MAX_SIDE)
        throw EditRefused("a board is 1 to 8 squares wide and high");
    if (width == width_ && height == height_) return false;
    std::vector<char> cells(static_cast<size_t>(width * height), PLAIN);
    // The copy must finish before the sizes change, because At finds cells by the old width. Going
    // from 4 columns to 3, square (1, 2) moves from index 9 to index 7.
    for (int y = 0; y < std::min(height, height_); ++y)
        for (int x = 0; x < std::min(width, width_); ++x)
            cells[static_cast<size_t>(x + width * y)] = At({x, y});
    cells_ = std::move(cells);
    width_ = width;
    height_ = height;
    // Inside now tests against the new size. Triggers off the board go whole, while those that
    // remain lose only the tiles that fell off.
    std::erase_if(triggers_, [this](const EditTrigger& t) { return !Inside(t.at); });
    for (EditTrigger& t : triggers_)
        for (EditBlock& b : t.blocks)
            std::erase_if(b.tiles, [this](EditSquare tile) { return !Inside(tile); });
    return true;
}

// The kind belongs to the whole trigger, so setting it through one block changes it for the others
// too. The direction and steps apply to the given block alone.
bool EditableLevel::SetTrigger(EditSquare s, PieceType::PieceList kind, MovableDirection direction,
                               int steps, int block) {
    const char cell = At(s);
    if (cell == HOLE) throw EditRefused("square " + SquareText(s) + " is a hole");
    if (cell == GOAL) throw EditRefused("square " + SquareText(s) + " is the goal");
    if (static_cast<int>(kind) < 0 ||
        static_cast<int>(kind) > static_cast<int>(PieceType::PieceList::Any))
        throw EditRefused("unknown piece kind");
    if (static_cast<int>(direction) < 0 ||
        static_cast<int>(direction) > static_cast<int>(MovableDirection::DownRight))
        throw EditRefused("unknown direction");
    if (steps < 1 || steps > MAX_STEPS) throw EditRefused("a block slides 1 to 7 squares");
    auto it = std::find_if(triggers_.begin(), triggers_.end(),
                           [s](const EditTrigger& t) { return t.at == s; });
    EditTrigger fresh;
    fresh.at = s;
    // `t` is either the stored trigger or the new one, so both cases share the steps below; the
    // new one joins the list only once it is complete.
    EditTrigger& t = it != triggers_.end() ? *it : fresh;
    const int count = static_cast<int>(t.blocks.size());
    // A number equal to the count adds a block, so a new trigger accepts only block 0. With 2
    // blocks, 0 and 1 change one, 2 adds a third and 3 is refused; with 4 blocks, 4 is refused by
    // the limit.
    if (block < 0 || block > count || block >= MAX_BLOCKS)
        throw EditRefused("trigger " + SquareText(s) + " has no block " + std::to_string(block));
    const EditTrigger before = t;
    t.kind = kind;
    if (block == count) t.blocks.emplace_back();
    t.blocks[static_cast<size_t>(block)].direction = direction;
    t.blocks[static_cast<size_t>(block)].steps = steps;
    if (it == triggers_.end()) {
        triggers_.push_back(std::move(fresh));
        return true;
    }
    return !(t == before);
}

bool EditableLevel::RemoveTrigger(EditSquare s) {
    RequireInside(s);
    return std::erase_if(triggers_, [s](const EditTrigger& t) { return t.at == s; }) > 0;
}

bool EditableLevel::ToggleBlockTile(EditSquare trigger, int block, EditSquare tile) {
    // The trigger square is checked here and the tile square by At, so either one off the board is
    // refused before anything changes.
    RequireInside(trigger);
    if (At(tile) == HOLE) throw EditRefused("square " + SquareText(tile) + " is a hole");
    auto it = std::find_if(triggers_.begin(), triggers_.end(),
                           [trigger](const EditTrigger& t) { return t.at == trigger; });
    if (it == triggers_.end()) throw EditRefused("no trigger on " + SquareText(trigger));
    if (block < 0 || block >= static_cast<int>(it->blocks.size()))
        throw EditRefused("trigger " + SquareText(trigger) + " has no block " +
                          std::to_string(block));
    std::vector<EditSquare>& tiles = it->blocks[static_cast<size_t>(block)].tiles;
    // A tile taken out and put back goes to the end of the list. Level comparison looks at the
    // order, so the level may then differ from the one before the two toggles.
    if (std::erase(tiles, tile) == 0) tiles.push_back(tile);
    return true;
}
