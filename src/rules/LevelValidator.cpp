#include "rules/LevelValidator.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <set>
#include <utility>

#include "engine/core/TextAsset.h"
#include "engine/core/TextForm.h"
#include "level/Board.h"
#include "level/FileUtils.h"
#include "level/MovableDirection.h"
#include "rules/BoardSim.h"
#include "rules/LevelSolver.h"

namespace {

using Square = std::pair<int, int>;

bool Whole(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && v.x == std::floor(v.x) &&
           v.y == std::floor(v.y);
}

std::string SquareText(Vec2 v) {
    if (!Whole(v)) return text::ToText(v);
    return "(" + std::to_string(static_cast<long long>(v.x)) + ", " +
           std::to_string(static_cast<long long>(v.y)) + ")";
}

std::string SquareText(Square s) {
    return "(" + std::to_string(s.first) + ", " + std::to_string(s.second) + ")";
}

Square ToSquare(Vec2 v) {
    return {static_cast<int>(v.x), static_cast<int>(v.y)};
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
std::vector<std::string> Rows(const std::string& board) {
    std::vector<std::string> rows;
    size_t start = 0;
    while (true) {
        const size_t end = board.find('\n', start);
        rows.push_back(board.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return rows;
}

}  // namespace

std::vector<LevelValidator::Finding> LevelValidator::ValidateFile(const std::string& path,
                                                                  const Options& options) {
    LevelCollection levels;
    try {
        levels = FileUtils::LoadJsonFile<LevelCollection>(TextAsset::FromFile(path));
    } catch (const std::exception& e) {
        // The tool reports a file that does not load as a finding instead of dying on it.
        return {{0, e.what(), false}};
    }
    return Validate(levels, options);
}

std::vector<LevelValidator::Finding> LevelValidator::Validate(const LevelCollection& levels,
                                                              const Options& options) {
    std::vector<Finding> findings;
    const int count = static_cast<int>(levels.levels.size());
    std::map<int, int> ids;
    for (const LevelModel& level : levels.levels) ++ids[level.id];
    for (const auto& [id, times] : ids) {
        if (times > 1)
            findings.push_back(
                {id,
                 "id used by " + std::to_string(times) + " records; only the first is ever played",
                 false});
        if (id < 1 || id > count)
            findings.push_back({id,
                                "id outside 1 to " + std::to_string(count) +
                                    " (the number of levels); it is never played",
                                false});
    }
    for (int id = 1; id <= count; ++id) {
        if (!ids.count(id))
            findings.push_back({0,
                                "no level " + std::to_string(id) + ": ids must run from 1 to " +
                                    std::to_string(count) + " without gaps",
                                false});
    }
    for (const LevelModel& level : levels.levels) {
        auto more = ValidateLevel(level, options);
        findings.insert(findings.end(), more.begin(), more.end());
    }
    return findings;
}

std::vector<LevelValidator::Finding> LevelValidator::ValidateLevel(const LevelModel& level,
                                                                   const Options& options) {
    std::vector<Finding> out;
    auto fault = [&](std::string message) { out.push_back({level.id, std::move(message), false}); };
    auto warn = [&](std::string message) { out.push_back({level.id, std::move(message), true}); };

    const auto rows = Rows(level.board);
    const size_t width = rows.front().size();
    bool ragged = false;
    for (size_t y = 0; y < rows.size(); ++y) {
        if (rows[y].size() != width) {
            fault("row " + std::to_string(y) + " has " + std::to_string(rows[y].size()) +
                  " squares, row 0 has " + std::to_string(width));
            ragged = true;
        }
        const auto cr = rows[y].find('\r');
        if (cr != std::string::npos)
            fault("carriage return at " +
                  SquareText(Square{static_cast<int>(cr), static_cast<int>(y)}) +
                  " would be a square of its own");
    }
    if (ragged) return out;  // the game cannot build the board; squares mean nothing yet
    const int w = static_cast<int>(width);
    const int h = static_cast<int>(rows.size());
    if (w > options.maxColumns)
        warn(std::to_string(w) + " columns; at most " + std::to_string(options.maxColumns) +
             " fit a phone screen");

    auto inside = [&](Square s) {
        return s.first >= 0 && s.first < w && s.second >= 0 && s.second < h;
    };
    auto cell = [&](Square s) {
        return rows[static_cast<size_t>(s.second)][static_cast<size_t>(s.first)];
    };

    std::vector<Square> kings, goals;
    std::set<Square> tiles;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const char c = cell({x, y});
            if (c == Board::EMPTY[0]) continue;
            tiles.insert({x, y});
            if (c == PieceType::King[0]) kings.push_back({x, y});
            if (c == Board::GOAL[0]) goals.push_back({x, y});
            if (c == 'K')
                warn("upper-case K at " + SquareText(Square{x, y}) +
                     " moves like a king but is not the king");
        }
    }
    if (kings.empty()) fault("no king (\"k\")");
    for (size_t i = 1; i < kings.size(); ++i) fault("second king at " + SquareText(kings[i]));
    if (goals.empty()) fault("no goal (\"t\")");
    for (size_t i = 1; i < goals.size(); ++i) fault("second goal at " + SquareText(goals[i]));

    // Which movable owns each block square, to catch tiles that two blocks would each slide.
    std::map<Square, std::pair<size_t, size_t>> blockOf;  // square -> (movable, block)
    std::set<Square> triggers;
    bool staticFault = false;
    const size_t before = out.size();
    for (size_t m = 0; m < level.movables.size(); ++m) {
        const MovableModel& movable = level.movables[m];
        const std::string name = "trigger " + SquareText(movable.trigger);
        bool attached = false;
        if (!Whole(movable.trigger)) {
            fault(name + " lies between squares and never fires");
        } else if (!inside(ToSquare(movable.trigger))) {
            fault(name + " is off the board");
        } else if (!tiles.count(ToSquare(movable.trigger))) {
            fault(name + " is on a hole");
        } else if (!triggers.insert(ToSquare(movable.trigger)).second) {
            fault("second movable on " + name + " is never used");
        } else {
            attached = true;
            if (cell(ToSquare(movable.trigger)) == Board::GOAL[0])
                warn(name + " is the goal, where no piece may step: it never fires");
            if (movable.targetPiece == PieceType::PieceList::King)
                warn(name + " is for the king, who never moves: it never fires");
        }
        if (!attached) continue;
        bool slidesSomething = false;

        // Where this firing's tiles would land from the starting board.
        std::map<Square, Square> landing;  // landing square -> the tile's start
        std::set<Square> moving;
        for (size_t b = 0; b < movable.blocks.size(); ++b) {
            const MovableSet& block = movable.blocks[b];
            const std::string blockName = name + " block " + std::to_string(b);
            if (block.steps == 0 && !block.pieces.empty())
                warn(blockName + " has 0 steps: it does not move");
            if (block.steps < 0)
                warn(blockName + " has negative steps: it slides against " +
                     ToText(block.direction));
            const Vec2 v = block.GetDirection();
            const int vx = static_cast<int>(std::lround(v.x)),
                      vy = static_cast<int>(std::lround(v.y));
            for (const Vec2& p : block.pieces) {
                const std::string square = "block square " + SquareText(p) + " of " + name;
                if (!Whole(p)) {
                    fault(square + " lies between squares");
                    continue;
                }
                const Square s = ToSquare(p);
                if (!inside(s)) {
                    fault(square + " is off the board");
                    continue;
                }
                if (!tiles.count(s)) {
                    fault(square + " is a hole");
                    continue;
                }
                const auto [owner, added] = blockOf.emplace(s, std::make_pair(m, b));
                if (!added) {
                    const auto [om, ob] = owner->second;
                    if (om == m && ob == b)
                        fault(square + " is listed twice in block " + std::to_string(b) +
                              ": it would slide twice");
                    else if (om == m)
                        fault(square + " is also in block " + std::to_string(ob) +
                              ", which slides separately");
                    else
                        fault(square + " also belongs to a block of trigger " +
                              SquareText(level.movables[om].trigger) + ", which slides separately");
                    continue;
                }
                if (vx == 0 && vy == 0) continue;
                slidesSomething = true;
                moving.insert(s);
                const Square to{s.first + vx, s.second - vy};
                const auto [other, fresh] = landing.emplace(to, s);
                if (!fresh)
                    fault(name + " slides tiles " + SquareText(other->second) + " and " +
                          SquareText(s) + " onto the same square " + SquareText(to));
            }
        }
        for (const auto& [to, from] : landing) {
            if (tiles.count(to) && !moving.count(to))
                fault(name + " slides tile " + SquareText(from) + " onto " + SquareText(to) +
                      ", where another tile stands");
        }
        if (!slidesSomething) warn(name + " slides nothing");
    }
    staticFault = std::any_of(out.begin() + static_cast<long>(before), out.end(),
                              [](const Finding& f) { return !f.warning; }) ||
                  kings.size() != 1 || goals.size() != 1;
    if (staticFault || options.exploreStates == 0 || level.movables.empty()) return out;

    // Slides can also collide only after other blocks have moved: play every reachable state.
    LevelSolver::Options explore;
    explore.maxStates = options.exploreStates;
    explore.stopAtWin = false;
    explore.collectFaults = true;
    const auto result = LevelSolver::Solve(level, explore);
    for (const auto& f : result.faults) fault(f.message + " after " + MovesText(f.moves));
    if (result.limitReached)
        warn("more than " + std::to_string(options.exploreStates) +
             " reachable states; slides were checked only in those");
    return out;
}

bool LevelValidator::HasFaults(const std::vector<Finding>& findings) {
    return std::any_of(findings.begin(), findings.end(),
                       [](const Finding& f) { return !f.warning; });
}

std::string LevelValidator::ToLine(const Finding& finding) {
    std::string line = finding.warning ? "warning: " : "";
    line += finding.level == 0 ? std::string("file") : "level " + std::to_string(finding.level);
    return line + ": " + finding.message;
}
