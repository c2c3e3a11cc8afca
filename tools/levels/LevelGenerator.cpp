/*
 * Searches for levels by making random boards, or by starting from one given as JSON, and keeps
 * those the validator, the solver and the filters accept. Main reads the flags into one Settings,
 * runs Search once per thread, then merges, sorts, cuts, optionally trims and prints what came
 * back. In Search, Random builds a board, Passes judges it, and Mutate changes copies of the best
 * ones while Score decides which change stays. The board is text with rows joined by newlines,
 * while triggers and blocks hold x and y squares, so a change of size has to reach both.
 */
#include "LevelGenerator.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "level/MovableDirection.h"
#include "rules/LevelSolver.h"
#include "rules/LevelValidator.h"

namespace {

// Filled by Main before the searches start and then read by all threads at once, so it must not
// change while they run. Search and Trim make a copy when they need a different limit.
struct Settings {
    int width = 5;
    int height = 4;
    std::string pieces = "rr";
    double holes = 0.2;
    int triggers = 0;
    std::string kinds =
        "";  // trigger kinds to draw from (piece letters, "a" = Any); default: the pieces and Any
    int blockMax = 3;  // squares per block
    int stepsMax = 2;
    bool diagonal = true;
    int tries = 5000;
    int minMoves = 3;
    int top = 10;
    unsigned seed = 1;
    std::size_t maxStates = 200'000;
    bool kingCorner = false;   // king in a corner and goal in the opposite one
    std::string need;          // one of the words of Ideas(): what the solution must do
    int maxMoves = 1000;       // longer shortest solutions are thrown away
    int climb = 0;             // hill-climbing steps from each of the best candidates
    int climbFrom = 0;         // how many candidates to climb from (0: --top)
    double stateWeight = 1.0;  // score = moves + stateWeight * log10(states) - holeCost * holes
    double holeCost = 0.0;
    std::string start;          // a level record to climb from instead of random boards
    bool fixTiles = false;      // the climb keeps the holes where they are
    bool deadEnds = false;      // print the share of dead-end states of each kept candidate
    double seconds = 0;         // time budget of the whole run (0: none); the climbs share it
    bool trim = false;          // drop edge rows and columns the level does as well without
    int maxPieces = 0;          // the climb may add pieces of the --pieces kinds up to this many
    int threads = 1;            // independent searches at once, seeds seed, seed + 7919, ...
    std::size_t minStates = 0;  // fewer states explored before the first win: thrown away
    std::string out;            // also write the kept candidates as a level file here
    LevelModel startLevel;      // --start, read
};

// The result must be the solver's answer for exactly this level, since Score and the sorting read
// both. Whoever changes the level has to solve it again.
struct Candidate {
    LevelModel level;
    LevelSolver::Result result;
};

const char* Help() {
    return "kingsway-levels generate [--width W] [--height H] [--pieces LETTERS] [--holes F]\n"
           "    [--triggers N] [--kinds LETTERS|a] [--block-max N] [--steps-max N] [--straight]\n"
           "    [--tries N] [--min-moves N] [--top N] [--seed N] [--max-states N] [--corners]\n"
           "    [--need slide|kind|any|carry|repress|diagonal|pair] [--max-moves N]\n"
           "    [--climb N] [--climb-from N] [--state-weight F] [--hole-cost F] [--fix-tiles]\n"
           "    [--start LEVEL-JSON] [--dead-ends] [--seconds S] [--trim]\n"
           "    [--threads N] [--min-states N] [--out FILE] [--max-pieces N]\n"
           "  --climb N: from each of the best random candidates (or from --start), try N random\n"
           "  changes (move a piece, open or close a square, change a trigger), keeping each one\n"
           "  that scores at least as well and still passes every filter; with --max-pieces it "
           "may\n"
           "  also add or take off pieces, and add triggers up to --triggers.\n"
           "  --state-weight F: the score is fewest moves + F * log10(states explored before the\n"
           "  first win); a high F aims at levels that make a breadth-first search work hard.\n"
           "  --seconds S: the time budget of the whole run. --threads N: N searches at once,\n"
           "  each with its own seed. --out FILE: the kept candidates as a level file (ids 1 to\n"
           "  N, best first) for `kingsway-levels stats FILE` and `solve FILE`.\n";
}

// The king and any letter FromCode does not know become Any, so a wrong letter in --kinds widens
// the trigger and raises no error.
PieceType::PieceList KindOf(char c) {
    const auto kind = PieceType::FromCode(c);
    return kind && *kind != PieceType::PieceList::King ? *kind : PieceType::PieceList::Any;
}

// Besides being printed, this record serves as the equality test for levels in Search and Main.
// Two levels are equal there only if id, board and triggers all match.
nlohmann::json ToJson(const LevelModel& level) {
    nlohmann::json j;
    j["id"] = level.id;
    j["board"] = level.board;
    if (!level.movables.empty()) {
        j["movables"] = nlohmann::json::array();
        for (const auto& m : level.movables) {
            nlohmann::json mj;
            mj["targetPiece"] = ToText(m.targetPiece);
            mj["trigger"] = {{"x", static_cast<int>(m.trigger.x)},
                             {"y", static_cast<int>(m.trigger.y)}};
            mj["blocks"] = nlohmann::json::array();
            for (const auto& b : m.blocks) {
                nlohmann::json bj;
                bj["steps"] = b.steps;
                bj["direction"] = ToText(b.direction);
                bj["pieces"] = nlohmann::json::array();
                for (const auto& p : b.pieces)
                    bj["pieces"].push_back(
                        {{"x", static_cast<int>(p.x)}, {"y", static_cast<int>(p.y)}});
                mj["blocks"].push_back(bj);
            }
            j["movables"].push_back(mj);
        }
    }
    return j;
}

// A random trigger on a tile other than the goal, sliding a short run of tiles along a row
// or a column.
bool AddTrigger(const Settings& s, std::mt19937& rng, const std::vector<char>& cells, int w, int h,
                LevelModel& level) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    auto at = [&](int x, int y) { return cells[static_cast<size_t>(x + w * y)]; };
    // A letter that occurs twice is drawn twice as often: pieces "rr" give "rra", so two draws in
    // three ask for r and one for Any.
    const std::string kinds = s.kinds.empty() ? s.pieces + "a" : s.kinds;
    // `tiles` are the squares a trigger may lie on, without the goal; `all` also has the goal,
    // because a block may carry it along. If `tiles` is not empty, `all` is not empty either, so
    // the draw from it below is valid.
    std::vector<int> tiles, all;
    for (int i = 0; i < w * h; ++i) {
        const char c = cells[static_cast<size_t>(i)];
        if (c != 'x') all.push_back(i);
        if (c != 'x' && c != 't') tiles.push_back(i);
    }
    if (tiles.empty()) return false;
    const int trig = tiles[std::uniform_int_distribution<size_t>(0, tiles.size() - 1)(rng)];
    MovableModel m;
    m.targetPiece = KindOf(kinds[std::uniform_int_distribution<size_t>(0, kinds.size() - 1)(rng)]);
    m.trigger = Vec2{static_cast<float>(trig % w), static_cast<float>(trig / w)};
    MovableSet block;
    // The number drawn is cast to MovableDirection, so the enum must have its four straight
    // directions first, as 0 to 3, and the diagonal ones as 4 to 7.
    const int dirCount = s.diagonal ? 8 : 4;
    block.direction =
        static_cast<MovableDirection>(std::uniform_int_distribution<int>(0, dirCount - 1)(rng));
    // The lower bound is 1, so stepsMax has to be at least 1 for the draw to be valid; the same
    // goes for blockMax below.
    block.steps = std::uniform_int_distribution<int>(1, s.stepsMax)(rng);
    const int first = all[std::uniform_int_distribution<size_t>(0, all.size() - 1)(rng)];
    const bool alongRow = unit(rng) < 0.5;
    const int length = std::uniform_int_distribution<int>(1, s.blockMax)(rng);
    for (int k = 0; k < length; ++k) {
        const int x = first % w + (alongRow ? k : 0), y = first / w + (alongRow ? 0 : k);
        // The run ends at the edge or at the first hole. The first square is never a hole, so the
        // block gets at least one square: a run of 3 starting at x = 4 on a board 5 wide keeps
        // just that one.
        if (x >= w || y >= h || at(x, y) == 'x') break;
        block.pieces.push_back(Vec2{static_cast<float>(x), static_cast<float>(y)});
    }
    m.blocks.push_back(block);
    level.movables.push_back(m);
    return true;
}

// Fills `level` with a random board and its triggers, or returns false when there is no free
// square left for something. The caller then drops the try, so a half-filled level does no harm.
bool Random(const Settings& s, std::mt19937& rng, LevelModel& level) {
    const int w = s.width, h = s.height;
    std::vector<char> cells(static_cast<size_t>(w * h), '.');
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // Each square is drawn on its own, so `holes` is a chance and not an exact share: 0.2 on 20
    // squares gives 4 holes on average.
    for (char& c : cells)
        if (unit(rng) < s.holes) c = 'x';
    auto at = [&](int x, int y) -> char& { return cells[static_cast<size_t>(x + w * y)]; };
    std::vector<int> free;
    auto refresh = [&] {
        free.clear();
        for (int i = 0; i < w * h; ++i)
            if (cells[static_cast<size_t>(i)] == '.') free.push_back(i);
    };
    // The free list is built anew for each placement, so two pieces cannot land on the same
    // square.
    auto pick = [&](char c) {
        refresh();
        if (free.empty()) return false;
        cells[static_cast<size_t>(
            free[std::uniform_int_distribution<size_t>(0, free.size() - 1)(rng)])] = c;
        return true;
    };
    // The king takes the bottom left corner and the goal the top right one, even if a hole was
    // drawn there. On a 5 x 4 board these are cells 15 and 4.
    if (s.kingCorner) {
        at(0, h - 1) = 'k';
        at(w - 1, 0) = 't';
    } else if (!pick('k') || !pick('t')) {
        return false;
    }
    for (char p : s.pieces)
        if (!pick(p)) return false;

    // Triggers come last because AddTrigger has to see where the holes and the goal ended up.
    for (int t = 0; t < s.triggers; ++t)
        if (!AddTrigger(s, rng, cells, w, h, level)) return false;
    level.board.clear();
    // Newlines stand between rows only, with none at the end. Mutate finds its squares by counting
    // on exactly this layout.
    for (int y = 0; y < h; ++y) {
        if (y > 0) level.board += '\n';
        for (int x = 0; x < w; ++x) level.board += at(x, y);
    }
    return true;
}

// Whether the shortest solution shows what a level is meant to teach.
bool SolutionDoes(const LevelModel& level, const LevelSolver::Result& result,
                  const std::string& need) {
    if (need.empty()) return true;
    // Word by word: the idea names are single words separated by spaces.
    std::istringstream ideas(LevelGenerator::Ideas(level, result.solution));
    std::string idea;
    while (ideas >> idea)
        if (idea == need) return true;
    return false;
}

// One idea per level: every piece and every trigger must count; one that can go without the
// level becoming open at once or its fewest moves changing is noise.
bool EveryPartServes(const LevelModel& level, int moves, LevelSolver::Options solve) {
    solve.maxMoves = moves;  // only an equally short solution without the part matters here
    // Takes away one part at a time, each time from a fresh copy, and solves again, so a level
    // with 3 pieces and 2 triggers costs up to 5 more solver runs.
    for (size_t i = 0; i < level.board.size(); ++i) {
        const char c = level.board[i];
        if (c == '.' || c == 'x' || c == 't' || c == 'k' || c == '\n') continue;
        LevelModel without = level;
        without.board[i] = '.';
        const auto r = LevelSolver::Solve(without, solve);
        // For a level of 6 moves, a piece is noise if 6 moves still suffice without it. If the
        // level then has no solution within 6 moves, gets shorter or is open at the start, the
        // piece has an effect and stays.
        if (r.solvable && !r.openAtStart && r.fewestMoves == moves) return false;
    }
    for (size_t m = 0; m < level.movables.size(); ++m) {
        LevelModel without = level;
        without.movables.erase(without.movables.begin() + static_cast<long>(m));
        const auto r = LevelSolver::Solve(without, solve);
        if (r.solvable && !r.openAtStart && r.fewestMoves == moves) return false;
    }
    return true;
}

// Blocks that slide beyond the layout's rectangle leave the grid the king walks on and
// look odd on screen: candidates keep every slid tile inside.
bool BlocksStayInside(const LevelModel& level) {
    const BoardSim sim(level);
    for (const auto& trigger : sim.Triggers())
        for (const auto& block : trigger.blocks)
            for (const Vec2& p : block.squares) {
                // vx and vy are the whole slide. vy counts upwards while board rows count
                // downwards, hence the minus: a square in row 2 with vy = 1 ends in row 1.
                const int x = static_cast<int>(p.x) + block.vx,
                          y = static_cast<int>(p.y) - block.vy;
                if (x < 0 || y < 0 || x >= sim.Width() || y >= sim.Height()) return false;
            }
    return true;
}

int Holes(const LevelModel& level) {
    return static_cast<int>(std::count(level.board.begin(), level.board.end(), 'x'));
}

// Higher is better. With 6 moves, 1000 states, a state weight of 1 and no hole cost the score is 6
// + 3 = 9. The floor of 1 state keeps the logarithm from being taken of zero.
double Score(const Settings& s, const LevelModel& level, const LevelSolver::Result& r) {
    return r.fewestMoves +
           s.stateWeight *
               std::log10(static_cast<double>(std::max<std::size_t>(r.statesExplored, 1))) -
           s.holeCost * Holes(level);
}

// Everything a kept candidate must pass; fills `result` with its shortest solution.
bool Passes(const Settings& s, const LevelModel& level, const LevelValidator::Options& check,
            const LevelSolver::Options& solve, LevelSolver::Result& result) {
    // The order matters: the solver runs only on levels without faults, and the costly check of
    // every part runs last because it needs the fewest moves found here. After a false return
    // `result` may be unset or belong to a rejected level, so callers must not use it.
    if (LevelValidator::HasFaults(LevelValidator::ValidateLevel(level, check))) return false;
    if (!BlocksStayInside(level)) return false;
    result = LevelSolver::Solve(level, solve);
    if (!result.solvable || result.openAtStart || result.fewestMoves < s.minMoves ||
        result.fewestMoves > s.maxMoves)
        return false;
    if (!s.need.empty() && !SolutionDoes(level, result, s.need)) return false;
    return EveryPartServes(level, result.fewestMoves, solve);
}

// One random change: a piece (or the king, or the goal) moves, a square opens or closes, two
// squares swap, or a trigger changes its square, kind, direction, steps or block.
void Mutate(const Settings& s, std::mt19937& rng, LevelModel& level, int width, int height) {
    // Draws from 0 to n - 1, so n must be at least 1; the callers below check that a list is not
    // empty before they draw from it.
    auto any = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    // Each row takes width + 1 characters because of its newline. On a board 5 wide, cell 7 is x =
    // 2, y = 1, and lies at 2 + 6 * 1 = 8 in the text.
    auto index = [&](int x, int y) { return static_cast<size_t>(x + (width + 1) * y); };
    auto cellAt = [&](int i) -> char& { return level.board[index(i % width, i / width)]; };
    const int cells = width * height;
    const bool triggers = !level.movables.empty();
    // With triggers, ten equally likely numbers are shared out: 0 and 1 open or close a square, 2
    // to 4 move a piece, 5 swaps, 6 to 9 change a trigger. Without triggers the draw stops at 5,
    // so the last branch never meets an empty list.
    const int kind = any(triggers ? 10 : 6);
    // With --corners the king and the goal have to stay in their corners, so the moves and swaps
    // below pass them over.
    auto fixed = [&](char c) { return s.kingCorner && (c == 'k' || c == 't'); };
    if (s.maxPieces > 0 && any(6) == 0) {  // add a piece of the --pieces kinds, or take one off
        std::vector<int> pieces, free;
        for (int i = 0; i < cells; ++i) {
            const char c = cellAt(i);
            if (c == '.') free.push_back(i);
            if (c != '.' && c != 'x' && c != 't' && c != 'k') pieces.push_back(i);
        }
        // Half the time a piece is added if there is room under the limit; otherwise one is taken
        // off, but never the last one. At the limit each pass through here takes one off.
        if (any(2) == 0 && static_cast<int>(pieces.size()) < s.maxPieces && !free.empty())
            cellAt(free[static_cast<size_t>(any(static_cast<int>(free.size())))]) =
                s.pieces[static_cast<size_t>(any(static_cast<int>(s.pieces.size())))];
        else if (pieces.size() > 1)
            cellAt(pieces[static_cast<size_t>(any(static_cast<int>(pieces.size())))]) = '.';
        return;
    }
    if (static_cast<int>(level.movables.size()) < s.triggers && any(8) == 0) {
        // AddTrigger counts squares as x + w * y, so it needs the cells without the newlines of
        // the board text.
        std::vector<char> flat;
        for (int i = 0; i < cells; ++i) flat.push_back(cellAt(i));
        AddTrigger(s, rng, flat, width, height, level);
        return;
    }
    if (kind <= 1 && !s.fixTiles) {  // open or close a square
        // Nothing happens if the square holds a piece, the king or the goal. With --fix-tiles this
        // branch is skipped and its numbers go to the move below.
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
        // A swap with a free square keeps the number of pieces, holes and free squares as it was.
        // The king and the goal count as pieces here unless they are fixed.
        std::swap(cellAt(pieces[static_cast<size_t>(any(static_cast<int>(pieces.size())))]),
                  cellAt(free[static_cast<size_t>(any(static_cast<int>(free.size())))]));
    } else if (kind == 5) {  // swap two squares of any kind
        const int a = any(cells), b = any(cells);
        if (fixed(cellAt(a)) || fixed(cellAt(b))) return;
        // A swap between a hole and anything else would move the hole, which --fix-tiles forbids.
        if (s.fixTiles && ((cellAt(a) == 'x') != (cellAt(b) == 'x'))) return;
        std::swap(cellAt(a), cellAt(b));
    } else {  // change a trigger
        MovableModel& m =
            level.movables[static_cast<size_t>(any(static_cast<int>(level.movables.size())))];
        // Only the first block is ever changed. Triggers made by AddTrigger have just this one; a
        // --start level may have more, and these stay as given.
        MovableSet& block = m.blocks.front();
        const int what = any(5);
        if (what == 0) {
            // Any square of the board may come up, even a hole or the goal; whether the result is
            // acceptable is left to Passes.
            m.trigger = Vec2{static_cast<float>(any(width)), static_cast<float>(any(height))};
        } else if (what == 1) {
            const std::string kinds = s.kinds.empty() ? s.pieces + "a" : s.kinds;
            m.targetPiece = KindOf(kinds[static_cast<size_t>(any(static_cast<int>(kinds.size())))]);
        } else if (what == 2) {
            block.direction = static_cast<MovableDirection>(any(s.diagonal ? 8 : 4));
        } else if (what == 3) {
            block.steps = 1 + any(s.stepsMax);
        } else {  // grow, shrink or shift the block by one square
            // Shrinking needs more than one square, so a block never becomes empty. When shrinking
            // or growing is not possible, the last branch shifts the whole block instead.
            const int op = any(3);
            if (op == 0 && block.pieces.size() > 1) {
                block.pieces.erase(block.pieces.begin() +
                                   any(static_cast<int>(block.pieces.size())));
            } else if (op == 1 && static_cast<int>(block.pieces.size()) < s.blockMax) {
                const Vec2 p =
                    block.pieces[static_cast<size_t>(any(static_cast<int>(block.pieces.size())))];
                const int d = any(4);
                // d picks one of four neighbours: 0 is x + 1, 1 is x - 1, 2 is y + 1 and 3 is y -
                // 1. The new square may lie off the board, as may a shifted block below.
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

// The level without one edge row or column (edge 0 top, 1 bottom, 2 left, 3 right), the
// trigger squares shifted to match; false when that line holds more than plain tiles and holes
// or a trigger or block square.
bool WithoutEdge(const LevelModel& level, int edge, LevelModel& out) {
    std::vector<std::string> rows;
    for (size_t start = 0;;) {
        const size_t end = level.board.find('\n', start);
        rows.push_back(level.board.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    const int w = static_cast<int>(rows.front().size()), h = static_cast<int>(rows.size());
    // Two rows or two columns are the least that is left in the direction being cut.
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
    // From here on `out` may be partly shifted when the result is false, so the caller must use it
    // only after true.
    out = level;
    // Only a cut at the top or left moves the origin. Without the left column a trigger at (3, 1)
    // becomes (2, 1); a cut at the right or bottom leaves the numbers alone.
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

// The smallest rectangle that keeps the level as long: drop edge lines while the shortest
// solution does not get shorter.
void Trim(const Settings& s, Candidate& c, const LevelValidator::Options& check,
          const LevelSolver::Options& solve) {
    Settings keep = s;
    // The length before trimming becomes the lower limit for all cuts. A cut may make the solution
    // longer, even beyond --max-moves, which is lifted here, while --need and the other checks
    // still hold.
    keep.minMoves = c.result.fewestMoves;
    keep.maxMoves = 1000;
    // Goes round again after any success, because losing one line can make another edge empty
    // enough to go. It must end, since each accepted cut takes away a row or column.
    for (bool changed = true; changed;) {
        changed = false;
        for (int edge = 0; edge < 4; ++edge) {
            Candidate next;
            next.level.id = c.level.id;
            LevelSolver::Result r;
            if (!WithoutEdge(c.level, edge, next.level)) continue;
            if (!Passes(keep, next.level, check, solve, r)) continue;
            next.result = std::move(r);
            c = std::move(next);
            changed = true;
        }
    }
}

// One independent search: random boards, then climbs from the best, within the time budget
// counted from `began`. Threads run one each, with seeds of their own.
std::vector<Candidate> Search(const Settings& s, unsigned seed,
                              std::chrono::steady_clock::time_point began) {
    // All random choices of one search come from this generator in a fixed order, so an added or
    // removed draw changes what a given seed produces. A time budget also makes the result depend
    // on the machine's speed.
    std::mt19937 rng(seed);
    std::vector<Candidate> kept;
    LevelValidator::Options check;
    check.exploreStates = 20'000;
    LevelSolver::Options solve;
    solve.maxStates = s.maxStates;
    auto better = [&](const Candidate& a, const Candidate& b) {
        return Score(s, a.level, a.result) > Score(s, b.level, b.result);
    };
    if (!s.startLevel.board.empty()) {
        // The given level goes in without passing the filters; Main has already checked that it
        // can be solved. Its changed versions do have to pass.
        LevelSolver::Result result = LevelSolver::Solve(s.startLevel, solve);
        kept.push_back({s.startLevel, std::move(result)});
    } else {
        // A climb starts from any board that passes, however short; the length filter then
        // applies to where it ends.
        Settings first = s;
        if (s.climb > 0) first.minMoves = 1;
        // With a climb to follow, the random search may use a fifth of the budget.
        auto randomTimeUp = [&] {
            // With a budget of 10 seconds and a climb to follow, random tries stop after 2
            // seconds. The clock is read between tries, so a long solver run can go past the
            // limit.
            if (s.seconds <= 0) return false;
            const double used =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
            return used > (s.climb > 0 ? 0.2 : 1.0) * s.seconds;
        };
        for (int t = 0; t < s.tries && !randomTimeUp(); ++t) {
            LevelModel level;
            // The try number serves as the id until Main numbers the levels for the output file.
            level.id = t + 1;
            if (!Random(s, rng, level)) continue;
            LevelSolver::Result result;
            if (!Passes(first, level, check, solve, result)) continue;
            kept.push_back({std::move(level), std::move(result)});
        }
    }
    // Sorted before climbing, because the climbs take the first `from` entries.
    std::sort(kept.begin(), kept.end(), better);
    if (s.climb > 0) {
        Settings climbing = s;
        climbing.minMoves = 1;
        const size_t from =
            std::min(kept.size(), static_cast<size_t>(s.climbFrom > 0 ? s.climbFrom : s.top));
        for (size_t k = 0; k < from; ++k) {
            Candidate best = kept[k];
            // `current` may wander among levels of equal score, while `best` changes only for a
            // strictly better one, so wandering never loses the best level found.
            Candidate current = best;
            // Each climb gets an equal share of what is left of the budget.
            const auto climbBegan = std::chrono::steady_clock::now();
            const double left =
                s.seconds > 0
                    ? s.seconds - std::chrono::duration<double>(climbBegan - began).count()
                    : 0;
            // With 8 seconds left and 4 climbs to go, the next gets 2. Time a climb does not use
            // goes to those after it, because the share is worked out anew each time.
            const double share = left / static_cast<double>(from - k);
            for (int step = 0; step < s.climb; ++step) {
                if (s.seconds > 0 &&
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - climbBegan)
                            .count() > share)
                    break;
                Candidate next = current;
                // The draw 0, 1 or 2 is halved in whole numbers to 0, 0 or 1, so two steps in
                // three make one change and one in three makes two.
                const int changes = 1 + std::uniform_int_distribution<int>(0, 2)(rng) / 2;
                for (int c = 0; c < changes; ++c) Mutate(s, rng, next.level, s.width, s.height);
                // Mutate may leave the level as it was, or a second change may undo the first;
                // such a step is skipped before the solver is run.
                if (ToJson(next.level) == ToJson(current.level)) continue;
                if (!Passes(climbing, next.level, check, solve, next.result)) continue;
                // Equal scores are accepted, which lets the climb cross flat stretches; the 1e-9
                // keeps rounding from turning a tie into a loss.
                if (Score(s, next.level, next.result) + 1e-9 <
                    Score(s, current.level, current.result))
                    continue;
                current = std::move(next);
                if (better(current, best)) best = current;
            }
            kept[k] = std::move(best);
        }
        // Candidates that were not climbed from are dropped. The real --min-moves is applied only
        // now, because the climb itself ran with a minimum of 1.
        kept.resize(from);
        std::erase_if(kept, [&](const Candidate& c) { return c.result.fewestMoves < s.minMoves; });
        std::sort(kept.begin(), kept.end(), better);
    }
    return kept;
}
}  // namespace

// Returns 0 when levels were printed or help was asked for, 1 when no candidate was left or the
// output file failed, and 2 for bad arguments. argv[0] is skipped, so the flags start at argv[1].
int LevelGenerator::Main(int argc, char** argv) {
    Settings s;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        // Moves i on to the value, so the loop does not read it as a flag. A missing value throws,
        // just as stoi does for text that is no number, and both end in the catch below with exit
        // code 2.
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) throw std::runtime_error(flag + " needs a value");
            return argv[++i];
        };
        try {
            if (flag == "--width")
                s.width = std::stoi(next());
            else if (flag == "--height")
                s.height = std::stoi(next());
            else if (flag == "--pieces")
                s.pieces = next();
            else if (flag == "--holes")
                s.holes = std::stod(next());
            else if (flag == "--triggers")
                s.triggers = std::stoi(next());
            else if (flag == "--kinds")
                s.kinds = next();
            else if (flag == "--block-max")
                s.blockMax = std::stoi(next());
            else if (flag == "--steps-max")
                s.stepsMax = std::stoi(next());
            else if (flag == "--straight")
                s.diagonal = false;
            else if (flag == "--tries")
                s.tries = std::stoi(next());
            else if (flag == "--min-moves")
                s.minMoves = std::stoi(next());
            else if (flag == "--top")
                s.top = std::stoi(next());
            else if (flag == "--seed")
                s.seed = static_cast<unsigned>(std::stoul(next()));
            else if (flag == "--max-states")
                s.maxStates = std::stoul(next());
            else if (flag == "--corners")
                s.kingCorner = true;
            else if (flag == "--need")
                s.need = next();
            else if (flag == "--max-moves")
                s.maxMoves = std::stoi(next());
            else if (flag == "--climb")
                s.climb = std::stoi(next());
            else if (flag == "--climb-from")
                s.climbFrom = std::stoi(next());
            else if (flag == "--state-weight")
                s.stateWeight = std::stod(next());
            else if (flag == "--hole-cost")
                s.holeCost = std::stod(next());
            else if (flag == "--fix-tiles")
                s.fixTiles = true;
            else if (flag == "--start")
                s.start = next();
            else if (flag == "--dead-ends")
                s.deadEnds = true;
            else if (flag == "--seconds")
                s.seconds = std::stod(next());
            else if (flag == "--trim")
                s.trim = true;
            else if (flag == "--max-pieces")
                s.maxPieces = std::stoi(next());
            else if (flag == "--threads")
                s.threads = std::stoi(next());
            else if (flag == "--min-states")
                s.minStates = std::stoul(next());
            else if (flag == "--out")
                s.out = next();
            else {
                std::cerr << Help();
                return flag == "--help" ? 0 : 2;
            }
        } catch (const std::exception& e) {
            std::cerr << "kingsway-levels generate: " << flag << ": " << e.what() << "\n" << Help();
            return 2;
        }
    }
    if (s.threads < 1 || s.threads > 64) {
        std::cerr << "kingsway-levels generate: --threads takes 1 to 64\n";
        return 2;
    }
    // The 2 stands for the king and the goal: pieces "rr" need at least 4 squares. A width of 2 or
    // more also keeps the two corners of --corners apart.
    if (s.width < 2 || s.height < 1 || s.width * s.height < static_cast<int>(s.pieces.size()) + 2) {
        std::cerr << "kingsway-levels generate: the board is too small for its pieces\n";
        return 2;
    }

    if (!s.start.empty()) {
        try {
            // The size is taken from the level and replaces --width and --height, because Mutate
            // works out its places in the board text from these two numbers.
            from_json(nlohmann::json::parse(s.start), s.startLevel);
            const BoardSim sim(s.startLevel);
            s.width = sim.Width();
            s.height = sim.Height();
        } catch (const std::exception& e) {
            std::cerr << "kingsway-levels generate: --start: " << e.what() << "\n";
            return 2;
        }
        LevelSolver::Options solve;
        solve.maxStates = s.maxStates;
        if (!LevelSolver::Solve(s.startLevel, solve).solvable) {
            std::cerr << "kingsway-levels generate: --start has no solution\n";
            return 2;
        }
    }

    const auto began = std::chrono::steady_clock::now();
    // One slot per thread, made before the threads start, so each writes to its own element and no
    // lock is needed.
    std::vector<std::vector<Candidate>> found(static_cast<size_t>(s.threads));
    {
        std::vector<std::thread> threads;
        for (int t = 0; t < s.threads; ++t)
            threads.emplace_back([&, t] {
                // From seed 1 the threads get 1, 7920, 15839 and so on. All share `began`, so the
                // time budget holds for the whole run and not for each thread.
                found[static_cast<size_t>(t)] =
                    Search(s, s.seed + static_cast<unsigned>(t) * 7919u, began);
            });
        // The threads refer to `s`, `found` and `began`, so all must be joined before the lists
        // are read. Reading them in thread order then makes the merge independent of which one
        // finished first.
        for (auto& thread : threads) thread.join();
    }
    std::vector<Candidate> kept;
    for (auto& list : found)
        for (auto& c : list) {
            // Several threads can return the same record, for instance when they climb from one
            // --start level and none finds anything better.
            const bool twice = std::any_of(kept.begin(), kept.end(), [&](const Candidate& k) {
                return ToJson(k.level) == ToJson(c.level);
            });
            if (!twice) kept.push_back(std::move(c));
        }
    std::erase_if(kept, [&](const Candidate& c) { return c.result.statesExplored < s.minStates; });
    auto better = [&](const Candidate& a, const Candidate& b) {
        return Score(s, a.level, a.result) > Score(s, b.level, b.result);
    };
    std::sort(kept.begin(), kept.end(), better);
    LevelValidator::Options check;
    check.exploreStates = 20'000;
    LevelSolver::Options solve;
    solve.maxStates = s.maxStates;
    // Cut down to --top before trimming, so no solver time goes into levels that are not shown.
    // Trimming does not sort again: the order stays that of the scores before it.
    if (static_cast<int>(kept.size()) > s.top) kept.resize(static_cast<size_t>(s.top));
    if (s.trim)
        for (auto& c : kept) Trim(s, c, check, solve);
    if (kept.empty()) {
        // Nothing to write: a level file without levels does not load.
        std::cerr << "kingsway-levels generate: no candidate passed the filters; give it more "
                     "tries or time\n";
        return 1;
    }
    nlohmann::json file = {{"levels", nlohmann::json::array()}};
    for (const auto& c : kept) {
        std::string dead;
        if (s.deadEnds) {
            // Looks past the first win, since the share of dead ends needs every state that can be
            // reached. If the state limit stops it, the counts are incomplete and a question mark
            // is printed.
            LevelSolver::Options full = solve;
            full.stopAtWin = false;
            const auto r = LevelSolver::Solve(c.level, full);
            dead = r.limitReached
                       ? ", dead ends ?"
                       : ", dead ends " +
                             std::to_string(r.reachable ? 100 * r.deadEnds / r.reachable : 0) +
                             "% of " + std::to_string(r.reachable);
        }
        std::printf("# try %d: %d moves, %zu states, %d holes%s\n", c.level.id,
                    c.result.fewestMoves, c.result.statesExplored, Holes(c.level), dead.c_str());
        std::string board = c.level.board;
        size_t start = 0;
        // Prints the board row by row behind a # mark, so the lines without that mark are the JSON
        // records alone.
        while (start <= board.size()) {
            const size_t end = board.find('\n', start);
            std::printf("#   %s\n",
                        board.substr(start, end == std::string::npos ? end : end - start).c_str());
            if (end == std::string::npos) break;
            start = end + 1;
        }
        std::printf("%s\n", ToJson(c.level).dump().c_str());
        nlohmann::json record = ToJson(c.level);
        // The ids in the file run from 1 in order of rank, while the record printed above keeps
        // its try number.
        record["id"] = file["levels"].size() + 1;
        file["levels"].push_back(std::move(record));
    }
    std::fflush(stdout);
    if (!s.out.empty()) {
        std::ofstream out(s.out);
        // The outer frame is written by hand to put one level on each line; the last one gets no
        // comma, as JSON demands.
        out << "{\"levels\": [\n";
        for (size_t i = 0; i < file["levels"].size(); ++i)
            out << "  " << file["levels"][i].dump()
                << (i + 1 < file["levels"].size() ? ",\n" : "\n");
        out << "]}\n";
        // A file that could not be opened leaves the stream in a failed state, so this one check
        // after the writes covers that as well.
        if (!out) {
            std::cerr << "kingsway-levels generate: cannot write " << s.out << "\n";
            return 1;
        }
    }
    return 0;
}

// Plays the solution through and notes what the triggers did on the way. The result is a list of
// words in a fixed order with single spaces between them, empty if nothing applies; SolutionDoes
// splits it at the spaces.
std::string LevelGenerator::Ideas(const LevelModel& level,
                                  const std::vector<LevelSolver::Step>& solution) {
    const BoardSim sim(level);
    BoardSim::State state = sim.Start();
    std::vector<int> firings(level.movables.size(), 0);
    bool kind = false, any = false, carry = false, diagonal = false, slide = false;
    for (const auto& step : solution) {
        // Steps name squares but moves name tiles, and slides change which tile lies where. Both
        // tiles must therefore be looked up in the state just before this move.
        const BoardSim::Move move{sim.TileAt(state, step.from), sim.TileAt(state, step.to)};
        BoardSim::Report report;
        sim.Apply(state, move, &report);
        for (int m : report.fired) {
            // The simulator's triggers are taken to have the same order as level.movables, since
            // one index serves for both this list and `firings`.
            const auto& trigger = sim.Triggers()[static_cast<size_t>(m)];
            ++firings[static_cast<size_t>(m)];
            (trigger.kind == PieceType::PieceList::Any ? any : kind) = true;
            for (const auto& b : trigger.blocks)
                if (b.vx != 0 && b.vy != 0 && !b.squares.empty()) diagonal = true;
        }
        if (!report.slidTiles.empty()) slide = true;
        // Read after the move, so a piece that has just stepped on to a tile that then slid counts
        // as carried too.
        for (int t : report.slidTiles)
            if (state.tiles[static_cast<size_t>(t)].piece != 0) carry = true;
    }
    std::string out;
    auto add = [&](bool on, const char* name) {
        if (!on) return;
        if (!out.empty()) out += ' ';
        out += name;
    };
    add(slide, "slide");
    add(kind, "kind");
    add(any, "any");
    add(carry, "carry");
    // "repress" needs one single trigger fired at least 3 times, and "pair" needs two different
    // ones fired at least once. Firings of 3 and 0 give only the first, 1 and 1 only the second.
    add(std::any_of(firings.begin(), firings.end(), [](int f) { return f >= 3; }), "repress");
    add(diagonal, "diagonal");
    add(std::count_if(firings.begin(), firings.end(), [](int f) { return f > 0; }) >= 2, "pair");
    return out;
}
