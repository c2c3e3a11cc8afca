/*
 * Checks level data and turns each problem into a finding: a level id where one is known, a
 * message, a warning flag and whether it refuses loading. ValidateFile loads a collection and
 * hands it to Validate, which checks the ids across the collection and then runs ValidateLevel on
 * each record. ValidateLevel works in stages, size, row shape, pieces, movables and last a solver
 * search, and returns early where a later stage would rest on data that failed. Check runs the
 * same tests without the search and throws on the first finding that refuses the load.
 */
#include "rules/LevelValidator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/TextAsset.h"
#include "engine/core/TextForm.h"
#include "level/Board.h"
#include "level/FileUtils.h"
#include "level/MovableDirection.h"
#include "level/Utf8.h"
#include "rules/BoardSim.h"
#include "rules/LevelSolver.h"

namespace {

using Square = std::pair<int, int>;

// Beyond this a float no longer names a square anyone meant; it is printed as the float.
constexpr float kLargestSquare = 1.0e6f;

// The finite tests are needed because an infinity equals its own floor and would pass as whole.
// 2.0 passes; 2.5 fails, since its floor is 2.
bool Whole(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && v.x == std::floor(v.x) &&
           v.y == std::floor(v.y);
}

std::string SquareText(Square s) {
    return "(" + std::to_string(s.first) + ", " + std::to_string(s.second) + ")";
}

// The range test comes before the casts because converting a float too large for int is undefined.
// (3, 4) prints as integers, while (2.5, 1) or a coordinate beyond a million goes out as floats.
std::string SquareText(Vec2 v) {
    if (!Whole(v) || std::fabs(v.x) > kLargestSquare || std::fabs(v.y) > kLargestSquare)
        return text::ToText(v);
    return SquareText(Square{static_cast<int>(v.x), static_cast<int>(v.y)});
}

// A whole square within w x h; the test comes before any conversion to int.
bool InsideBoard(Vec2 v, int w, int h) {
    return Whole(v) && v.x >= 0.0f && v.x < static_cast<float>(w) && v.y >= 0.0f &&
           v.y < static_cast<float>(h);
}

// Only for squares that passed InsideBoard: the casts truncate toward zero, so -0.5 would turn
// into column 0.
Square ToSquare(Vec2 v) {
    return {static_cast<int>(v.x), static_cast<int>(v.y)};
}

// A layout character as a message shows it: control characters by their code.
std::string CharacterText(const std::string& c) {
    // Compared as unsigned: where char is signed, bytes from 0x80 up are negative and would count
    // as below 0x20. A tab comes out as U+0009.
    if (c.size() == 1 && static_cast<unsigned char>(c[0]) < 0x20) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c[0]));
        return code;
    }
    return "\"" + c + "\"";
}

bool KnownCharacter(const std::string& c) {
    if (c == Board::EMPTY || c == Board::GOAL || c == Board::PLAIN) return true;
    // Layout characters can be several bytes long, so LowerCode and IsPiece are asked about those
    // too before the size test turns them down.
    return Board::IsPiece(PieceType::LowerCode(c)) && c.size() == 1;
}

std::string MovesText(const std::vector<LevelSolver::Step>& steps) {
    std::string out;
    for (const auto& step : steps) {
        if (!out.empty()) out += ", ";
        out += SquareText(step.from) + " -> " + SquareText(step.to);
    }
    return out;
}

// The layout as rows of characters; the game's parser rejects ragged ones, this keeps them
// so that every short or long row can be named.
std::vector<std::vector<std::string>> Rows(const std::string& board) {
    // There is one more row than there are newlines, so the result is never empty and callers may
    // use front(). "ab\ncd" gives two rows; a text that ends in a newline gets an extra last row
    // with nothing in it.
    std::vector<std::vector<std::string>> rows;
    size_t start = 0;
    while (true) {
        const size_t end = board.find('\n', start);
        rows.push_back(Utf8::Characters(
            std::string_view(board).substr(start, end == std::string::npos ? end : end - start)));
        if (end == std::string::npos) break;
        // May equal the length of the text when it ends in a newline; substr accepts that position
        // and returns an empty view.
        start = end + 1;
    }
    return rows;
}

}  // namespace

std::vector<LevelValidator::Finding> LevelValidator::ValidateFile(const std::string& path,
                                                                  const Options& options) {
    LevelCollection levels;
    // Covers both reading the file and parsing it. The finding carries no level, since none was
    // read.
    try {
        levels = FileUtils::LoadJsonFile<LevelCollection>(TextAsset::FromFile(path));
    } catch (const std::exception& e) {
        // The tool reports a file that does not load as a finding instead of dying on it.
        return {{std::nullopt, e.what(), false, true}};
    }
    return Validate(levels, options);
}

std::vector<LevelValidator::Finding> LevelValidator::Validate(const LevelCollection& levels,
                                                              const Options& options) {
    std::vector<Finding> findings;
    if (levels.levels.empty()) {
        findings.push_back(
            {std::nullopt, "field \"levels\" is empty: there is no level to play", false, true});
        return findings;
    }
    const long long count = static_cast<long long>(levels.levels.size());
    // Returns before any work per id, so an oversized collection yields one finding and not
    // thousands.
    if (count > MAX_LEVELS) {
        findings.push_back({std::nullopt,
                            "field \"levels\": " + std::to_string(count) + " levels; at most " +
                                std::to_string(MAX_LEVELS),
                            false, true});
        return findings;
    }
    // Counts the records per id; the map's order makes the findings come by rising id. With four
    // records of ids 1, 2, 2 and 5, id 2 is reported as used twice, 5 as outside 1 to 4, and the
    // loop below reports 3 and 4 as missing.
    std::map<int, int> ids;
    for (const LevelModel& level : levels.levels) ++ids[level.id];
    for (const auto& [id, times] : ids) {
        if (times > 1)
            findings.push_back({id,
                                "field \"id\": used by " + std::to_string(times) +
                                    " records; only the first is ever played",
                                false, true});
        if (id < 1 || id > count)
            findings.push_back({id,
                                "field \"id\": outside 1 to " + std::to_string(count) +
                                    " (the number of levels); it is never played",
                                false, true});
    }
    // Every id in range that is missing; there are at most count of them.
    for (long long id = 1; id <= count; ++id) {
        if (!ids.count(static_cast<int>(id)))
            findings.push_back({std::nullopt,
                                "no level " + std::to_string(id) + ": ids must run from 1 to " +
                                    std::to_string(count) + " without gaps",
                                false, true});
    }
    // Id findings don't stop this: every record is checked, those with a repeated or unplayable id
    // too.
    for (const LevelModel& level : levels.levels) {
        auto more = ValidateLevel(level, options);
        findings.insert(findings.end(), more.begin(), more.end());
    }
    return findings;
}

std::vector<LevelValidator::Finding> LevelValidator::ValidateLevel(const LevelModel& level,
                                                                   const Options& options) {
    std::vector<Finding> out;
    // Three grades of finding: fault and refuse are not warnings, so HasFaults counts them, and
    // refuse also sets the flag that Check throws on. Each appends to out, whose size and contents
    // steer the early returns below.
    auto fault = [&](std::string message) { out.push_back({level.id, std::move(message), false}); };
    // What the game cannot play to the end, or only at great cost: refused at load too.
    auto refuse = [&](std::string message) {
        out.push_back({level.id, std::move(message), false, true});
    };
    auto warn = [&](std::string message) { out.push_back({level.id, std::move(message), true}); };

    // Widths are counted in characters, not bytes, so a multi-byte character takes one square.
    const auto rows = Rows(level.board);
    const size_t width = rows.front().size();
    // Size first: everything after this walks the squares.
    if (rows.size() > static_cast<size_t>(MAX_BOARD_SIDE))
        refuse("field \"board\": " + std::to_string(rows.size()) + " rows; at most " +
               std::to_string(MAX_BOARD_SIDE));
    // Row 0 is not enough here: the rows have not yet been found equal in length.
    size_t widest = 0;
    for (const auto& row : rows) widest = std::max(widest, row.size());
    if (widest > static_cast<size_t>(MAX_BOARD_SIDE))
        refuse("field \"board\": " + std::to_string(widest) + " columns; at most " +
               std::to_string(MAX_BOARD_SIDE));
    // Only the size checks have written to out so far, so anything in it means the board is too
    // large.
    if (!out.empty()) return out;

    bool ragged = false;
    // Names every row that differs from row 0 before giving up, so one run shows them all. Rows
    // are numbered from 0.
    for (size_t y = 0; y < rows.size(); ++y) {
        if (rows[y].size() != width) {
            refuse("field \"board\": row " + std::to_string(y) + " has " +
                   std::to_string(rows[y].size()) + " squares, row 0 has " + std::to_string(width));
            ragged = true;
        }
    }
    if (ragged) return out;  // the game cannot build the board; squares mean nothing yet
    const int w = static_cast<int>(width);
    const int h = static_cast<int>(rows.size());
    if (w > options.maxColumns)
        warn(std::to_string(w) + " columns; at most " + std::to_string(options.maxColumns) +
             " fit a phone screen");

    // No bounds check: callers pass only squares with x in 0 to w - 1 and y in 0 to h - 1. That
    // each row holds w characters follows from the ragged test above.
    auto cell = [&](Square s) -> const std::string& {
        return rows[static_cast<size_t>(s.second)][static_cast<size_t>(s.first)];
    };

    std::vector<Square> kings, goals;
    std::set<Square> tiles;
    std::set<std::string> plainNoted;
    bool carriageReturnNoted = false;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::string& c = cell({x, y});
            if (c == Board::EMPTY) continue;
            // Whatever is not a hole counts as a tile, unknown characters included, as these are
            // plain tiles.
            tiles.insert({x, y});
            if (c == PieceType::King) kings.push_back({x, y});
            if (c == Board::GOAL) goals.push_back({x, y});
            if (c == "K")
                warn("upper-case K at " + SquareText(Square{x, y}) +
                     " moves like a king but is not the king");
            if (KnownCharacter(c)) continue;
            // Only the last column counts as a line end; a carriage return elsewhere goes to the
            // next branch and is shown as U+000D.
            if (c == "\r" && x == w - 1) {
                // Once per level: a file saved with Windows line ends has one on every row.
                if (!carriageReturnNoted)
                    warn("field \"board\": row " + std::to_string(y) +
                         " ends in a carriage return, which is a plain tile at " +
                         SquareText(Square{x, y}));
                carriageReturnNoted = true;
            } else if (plainNoted.insert(c).second) {
                // Reported once per distinct character, at its first square reading row by row.
                warn("character " + CharacterText(c) + " at " + SquareText(Square{x, y}) +
                     " is a plain tile (plain tiles are written \"" + Board::PLAIN + "\")");
            }
        }
    }
    // A wrong number of kings or goals does not end the checks, so the movables are still looked
    // at; code below that uses front() has to test for empty first.
    if (kings.empty()) refuse("no king (\"k\")");
    for (size_t i = 1; i < kings.size(); ++i) refuse("second king at " + SquareText(kings[i]));
    if (goals.empty()) refuse("no goal (\"t\")");
    for (size_t i = 1; i < goals.size(); ++i) refuse("second goal at " + SquareText(goals[i]));

    // Which movable owns each block square, to catch tiles that two blocks would each slide.
    std::map<Square, std::pair<size_t, size_t>> blockOf;  // square -> (movable, block)
    // Like blockOf, shared by all movables of the level, while landing and moving start afresh for
    // each one.
    std::set<Square> triggers;
    // Marks where the movables' findings begin, so the test before the search can look at those
    // alone.
    const size_t before = out.size();
    for (size_t m = 0; m < level.movables.size(); ++m) {
        const MovableModel& movable = level.movables[m];
        const std::string name = "trigger " + SquareText(movable.trigger);
        // The tests run in a fixed order: whole, then inside, then converted to a square, as
        // ToSquare and cell need both. A movable that fails one is skipped with its blocks, so its
        // squares never claim an entry in blockOf.
        bool attached = false;
        if (!Whole(movable.trigger)) {
            fault(name + " lies between squares and never fires");
        } else if (!InsideBoard(movable.trigger, w, h)) {
            refuse(name + " is off the board");
        } else if (!tiles.count(ToSquare(movable.trigger))) {
            fault(name + " is on a hole");
        } else if (!triggers.insert(ToSquare(movable.trigger)).second) {
            fault("second movable on " + name + " is never used");
        } else {
            attached = true;
            if (cell(ToSquare(movable.trigger)) == Board::GOAL)
                warn(name + " is the goal, where no piece may step: it never fires");
            if (movable.targetPiece == PieceType::PieceList::King)
                warn(name + " is for the king, who never moves: it never fires");
        }
        if (!attached) continue;
        bool slidesSomething = false;

        // Where this firing's tiles would land from the starting board.
        std::map<Square, Square> landing;  // landing square -> the tile's start
        // Start squares of the tiles this trigger moves. They become free in the same firing, so
        // another tile may land there.
        std::set<Square> moving;
        for (size_t b = 0; b < movable.blocks.size(); ++b) {
            const MovableSet& block = movable.blocks[b];
            const std::string blockName = name + " block " + std::to_string(b);
            // Checked before GetDirection: everything below does arithmetic with it.
            if (block.steps < MIN_STEPS || block.steps > MAX_STEPS) {
                refuse(blockName + ": field \"steps\" is " + std::to_string(block.steps) +
                       "; it must be " + std::to_string(MIN_STEPS) + " to " +
                       std::to_string(MAX_STEPS));
                continue;
            }
            if (block.pieces.empty()) {
                warn(blockName + " has no squares: it moves nothing");
                continue;
            }
            // The y part is subtracted further down because row numbers grow downward. With a unit
            // of (0, 1) and 3 steps, a tile at (2, 5) goes to (2, 2).
            const Vec2 unit = ToVector(block.direction);
            const int vx = static_cast<int>(unit.x) * block.steps;
            const int vy = static_cast<int>(unit.y) * block.steps;
            for (const Vec2& p : block.pieces) {
                const std::string square = "block square " + SquareText(p) + " of " + name;
                if (!Whole(p)) {
                    fault(square + " lies between squares");
                    continue;
                }
                if (!InsideBoard(p, w, h)) {
                    refuse(square + " is off the board");
                    continue;
                }
                const Square s = ToSquare(p);
                if (!tiles.count(s)) {
                    fault(square + " is a hole");
                    continue;
                }
                // emplace keeps the first owner. A repeated square is reported against that owner
                // and then skipped, so it doesn't also raise a false clash in landing.
                const auto [owner, added] = blockOf.emplace(s, std::make_pair(m, b));
                if (!added) {
                    const auto [om, ob] = owner->second;
                    // Within one trigger the block slides land the tile where no check
                    // above looks: over another tile, or over the goal.
                    if (om == m && ob == b)
                        refuse(square + " is listed twice in block " + std::to_string(b) +
                              ": it would slide twice");
                    else if (om == m)
                        refuse(square + " is also in block " + std::to_string(ob) +
                              ", which slides separately");
                    else
                        fault(square + " also belongs to a block of trigger " +
                              SquareText(level.movables[om].trigger) + ", which slides separately");
                    continue;
                }
                slidesSomething = true;
                moving.insert(s);
                const Square to{s.first + vx, s.second - vy};
                // A tile may leave the board, but not further than one board's width or height.
                if (to.first < -w || to.first >= 2 * w || to.second < -h || to.second >= 2 * h) {
                    // On a board 8 wide, columns -8 to 15 are accepted and -9 or 16 refused.
                    refuse(blockName + " slides tile " + SquareText(s) + " to " + SquareText(to) +
                           ", more than one board width or height off the " + std::to_string(w) +
                           "x" + std::to_string(h) + " board");
                    continue;
                }
                // Leaving the board within that margin is allowed, except for the tiles of the
                // king and the goal.
                const bool offBoard = to.first < 0 || to.first >= w || to.second < 0 || to.second >= h;
                if (offBoard && !kings.empty() && s == kings.front())
                    refuse(blockName + " slides the king's tile " + SquareText(s) + " off the board to " +
                           SquareText(to) + "; the king could never reach the goal");
                if (offBoard && !goals.empty() && s == goals.front())
                    refuse(blockName + " slides the goal " + SquareText(s) + " off the board to " +
                           SquareText(to) + "; the king could never reach it");
                // Tiles of one block keep their distance, so a clash here comes from two blocks:
                // (1, 0) going right by 2 and (5, 0) going left by 2 both reach (3, 0).
                const auto [other, fresh] = landing.emplace(to, s);
                if (!fresh)
                    refuse(name + " slides tiles " + SquareText(other->second) + " and " +
                          SquareText(s) + " onto the same square " + SquareText(to));
            }
        }
        // Waits until all blocks are read, because a later block may clear the square. With (2, 0)
        // and (3, 0) both moving right by 1, (2, 0) may land on (3, 0), but a resting tile at (4,
        // 0) is a collision.
        for (const auto& [to, from] : landing) {
            if (tiles.count(to) && !moving.count(to))
                refuse(name + " slides tile " + SquareText(from) + " onto " + SquareText(to) +
                      ", where another tile stands");
        }
        // Blocks that move nothing have already had a finding of their own, so this speaks only
        // for a movable without blocks.
        if (!slidesSomething && movable.blocks.empty()) warn(name + " slides nothing");
    }
    const bool staticFault = std::any_of(out.begin() + static_cast<long>(before), out.end(),
                                         [](const Finding& f) { return !f.warning; }) ||
                             kings.size() != 1 || goals.size() != 1;
    // The search runs only on a level with one king, one goal and no fault among its movables;
    // warnings don't hold it back. Without movables nothing can slide, so there is nothing to
    // search for.
    if (staticFault || options.exploreStates == 0 || level.movables.empty()) return out;

    // Slides can also collide only after other blocks have moved: play every reachable state.
    LevelSolver::Options explore;
    explore.maxStates = options.exploreStates;
    // Stopping at the first win would leave states unvisited, and with them the collisions they
    // lead to.
    explore.stopAtWin = false;
    explore.collectFaults = true;
    explore.cancel = options.cancel;
    LevelSolver::Result result;
    try {
        result = LevelSolver::Solve(level, explore);
    } catch (const std::exception& e) {
        // The solver's own limits (tiles, movables): the game plays such a level all the same.
        warn(std::string("moves not explored: ") + e.what());
        return out;
    }
    // The last move in the list is the one that sets off the fault.
    for (const auto& f : result.faults) fault(f.message + " after " + MovesText(f.moves));
    // The solver sets limitReached both for a cancel and for a full state budget; the flag itself
    // tells which message applies.
    if (result.limitReached && options.cancel != nullptr && options.cancel->load())
        warn("cancelled; slides were checked only in the states played");
    else if (result.limitReached)
        warn("more than " + std::to_string(options.exploreStates) +
             " reachable states; slides were checked only in those");
    return out;
}

void LevelValidator::Check(const LevelCollection& levels, const std::string& source) {
    Options atLoad;
    // Zero turns the search off, so loading costs only the static checks.
    atLoad.exploreStates = 0;
    const auto findings = Validate(levels, atLoad);
    // A separate pass before the logging: a refused collection throws its first refusing finding
    // and writes nothing to the log.
    for (const Finding& f : findings)
        if (f.refusesLoad) throw std::runtime_error(ToLine(f, source));
    // The rest the game plays through (a trigger that never fires, a block square without
    // a tile is skipped): worth a line in the log, not a refusal.
    for (const Finding& f : findings) Log::Write(LogLevel::Info, ToLine(f, source));
}

// Findings that refuse the load count too, as they are never warnings; an empty list gives false.
bool LevelValidator::HasFaults(const std::vector<Finding>& findings) {
    return std::any_of(findings.begin(), findings.end(),
                       [](const Finding& f) { return !f.warning; });
}

std::string LevelValidator::ToLine(const Finding& finding) {
    return ToLine(finding, "");
}

// A warning for level 3 from source "a.json" starts "warning: a.json: level 3: ". Without a level
// the source stands alone, and without either the line says "file: ".
std::string LevelValidator::ToLine(const Finding& finding, const std::string& source) {
    std::string line = finding.warning ? "warning: " : "";
    if (!source.empty()) line += source + ": ";
    if (finding.level)
        line += "level " + std::to_string(*finding.level) + ": ";
    else if (source.empty())
        line += "file: ";
    return line + finding.message;
}
