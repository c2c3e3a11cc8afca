/*
 * Builds random level candidates, tests them and scores them. Random lays out holes, king, goal
 * and pieces, then has AddTrigger put triggers on that layout. Passes sends a level through the
 * validator, the bounds check on blocks and the solver, and then solves it again without each part
 * in turn. Score and Ideas read the solution found. The random draws come from the caller's
 * SeededRandom, so adding, dropping or reordering a draw changes what a seed yields.
 */
#include "rules/LevelGenerator.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "level/MovableDirection.h"
#include "level/PieceType.h"

namespace {

// A letter that FromCode does not know and the king's letter both give Any, so a trigger drawn
// through here is never bound to the king.
PieceType::PieceList KindOf(char c) {
    const auto kind = PieceType::FromCode(c);
    return kind && *kind != PieceType::PieceList::King ? *kind : PieceType::PieceList::Any;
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

}  // namespace

// Writes "movables" only when there are some, and coordinates as whole numbers. Search compares
// two of these objects to see whether a mutation changed the level, so a field left out here would
// make a change to it go unnoticed.
nlohmann::json LevelGenerator::ToJson(const LevelModel& level) {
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

bool LevelGenerator::AddTrigger(const Settings& s, SeededRandom& rng,
                                const std::vector<char>& cells, int w, int h, LevelModel& level) {
    auto at = [&](int x, int y) { return cells[static_cast<size_t>(x + w * y)]; };
    // Repeated letters weigh the draw: pieces "rr" with no kinds set gives "rra", where r holds
    // two of the three places.
    const std::string kinds = s.kinds.empty() ? s.pieces + "a" : s.kinds;
    // The trigger may sit under a piece or the king but not on the goal, so it draws from `tiles`;
    // the block may take the goal's square with it, so it draws from `all`. Once `tiles` has an
    // entry, `all` has one too.
    std::vector<int> tiles, all;
    for (int i = 0; i < w * h; ++i) {
        const char c = cells[static_cast<size_t>(i)];
        if (c != 'x') all.push_back(i);
        if (c != 'x' && c != 't') tiles.push_back(i);
    }
    if (tiles.empty() || kinds.empty()) return false;
    const int trig = tiles[static_cast<size_t>(rng.Below(static_cast<int>(tiles.size())))];
    MovableModel m;
    m.targetPiece = KindOf(kinds[static_cast<size_t>(rng.Below(static_cast<int>(kinds.size())))]);
    m.trigger = Vec2{static_cast<float>(trig % w), static_cast<float>(trig / w)};
    MovableSet block;
    // The cast relies on MovableDirection numbering the straight directions 0 to 3 and the
    // diagonal ones 4 to 7.
    block.direction = static_cast<MovableDirection>(rng.Below(s.diagonal ? 8 : 4));
    block.steps = rng.Between(1, s.stepsMax);
    const int first = all[static_cast<size_t>(rng.Below(static_cast<int>(all.size())))];
    const bool alongRow = rng.Below(2) == 0;
    const int length = rng.Between(1, s.blockMax);
    // The run ends early at the board's edge or at a hole. With w = 5, first = 8 and length 3
    // along the row, it takes (3,1) and (4,1) and stops at x = 5. The first square is no hole, so
    // the block gets at least one square, which Mutate counts on when it picks one.
    for (int k = 0; k < length; ++k) {
        const int x = first % w + (alongRow ? k : 0), y = first / w + (alongRow ? 0 : k);
        if (x >= w || y >= h || at(x, y) == 'x') break;
        block.pieces.push_back(Vec2{static_cast<float>(x), static_cast<float>(y)});
    }
    m.blocks.push_back(block);
    level.movables.push_back(m);
    return true;
}

// Replaces the board but only appends to the movables, so the caller hands in a fresh level.
bool LevelGenerator::Random(const Settings& s, SeededRandom& rng, LevelModel& level) {
    const int w = s.width, h = s.height;
    std::vector<char> cells(static_cast<size_t>(w * h), '.');
    for (char& c : cells)
        if (rng.Chance(s.holesPerMille)) c = 'x';
    auto at = [&](int x, int y) -> char& { return cells[static_cast<size_t>(x + w * y)]; };
    std::vector<int> free;
    // Puts `c` on a random plain tile. The list of free squares is built anew for each call
    // because the last call used one up; that keeps two pieces from sharing a square. False when
    // no plain tile is left.
    auto pick = [&](char c) {
        free.clear();
        for (int i = 0; i < w * h; ++i)
            if (cells[static_cast<size_t>(i)] == '.') free.push_back(i);
        if (free.empty()) return false;
        cells[static_cast<size_t>(free[static_cast<size_t>(
            rng.Below(static_cast<int>(free.size())))])] = c;
        return true;
    };
    if (s.kingCorner) {
        // King bottom left, goal top right; this overwrites a hole that was drawn there.
        at(0, h - 1) = 'k';
        at(w - 1, 0) = 't';
    } else if (!pick('k') || !pick('t')) {
        return false;
    }
    for (char p : s.pieces)
        if (!pick(p)) return false;

    // Triggers come after the pieces because AddTrigger chooses by what the cells hold.
    for (int t = 0; t < s.triggers; ++t)
        if (!AddTrigger(s, rng, cells, w, h, level)) return false;
    level.board.clear();
    // Line breaks go between rows only, not after the last one; Mutate's indexing and
    // WithoutEdge's row split build on that.
    for (int y = 0; y < h; ++y) {
        if (y > 0) level.board += '\n';
        for (int x = 0; x < w; ++x) level.board += at(x, y);
    }
    return true;
}

// Takes away one piece or trigger at a time and solves what is left. The level fails only if the
// rest still needs exactly `moves`; a rest that cannot be solved, gets shorter or opens at once
// shows that the part made a difference.
bool LevelGenerator::EveryPartServes(const LevelModel& level, int moves,
                                     LevelSolver::Options solve) {
    solve.maxMoves = moves;  // only an equally short solution without the part matters here
    for (size_t i = 0; i < level.board.size(); ++i) {
        const char c = level.board[i];
        if (c == '.' || c == 'x' || c == 't' || c == 'k' || c == '\n') continue;
        LevelModel without = level;
        without.board[i] = '.';
        const auto r = LevelSolver::Solve(without, solve);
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

bool LevelGenerator::BlocksStayInside(const LevelModel& level) {
    const BoardSim sim(level);
    for (const auto& trigger : sim.Triggers())
        for (const auto& block : trigger.blocks)
            for (const Vec2& p : block.squares) {
                // Rows count downwards while vy counts upwards, hence the minus: a square at y = 0
                // with vy = 1 ends at -1 and fails the level.
                const int x = static_cast<int>(p.x) + block.vx,
                          y = static_cast<int>(p.y) - block.vy;
                if (x < 0 || y < 0 || x >= sim.Width() || y >= sim.Height()) return false;
            }
    return true;
}

int LevelGenerator::Holes(const LevelModel& level) {
    return static_cast<int>(std::count(level.board.begin(), level.board.end(), 'x'));
}

int LevelGenerator::Log10Milli(std::uint64_t n) {
    // Also guards the loop below, which would never find a set bit in 0.
    if (n <= 1) return 0;
    // log2 in 16.16 fixed point: the whole part from the top bit, then the fraction bit by
    // bit by squaring the mantissa; log10(2) = 0.30103.
    int whole = 63;
    while ((n >> whole) == 0) --whole;
    // The mantissa in [1, 2) with 30 fraction bits.
    std::uint64_t m = whole >= 30 ? n >> (whole - 30) : n << (30 - whole);
    std::uint64_t fraction = 0;
    // Squaring doubles the logarithm, so a square of 2 or more means the next fraction bit is 1,
    // and halving brings the mantissa back into [1, 2). It stays below 2^31, so its square fits in
    // 64 bits.
    for (int bit = 15; bit >= 0; --bit) {
        m = (m * m) >> 30;
        if (m >= (2ull << 30)) {
            m >>= 1;
            fraction |= 1ull << bit;
        }
    }
    const std::uint64_t log2Fixed = (static_cast<std::uint64_t>(whole) << 16) | fraction;
    // 30103 / 100 is a thousand times log10(2). For n = 8, whole is 3 and the fraction 0, which
    // gives 903; n = 1000 gives 2999, since the cut-off bits round down.
    return static_cast<int>((log2Fixed * 30103 / 100) >> 16);
}

long long LevelGenerator::Score(const Settings& s, const LevelModel& level,
                                const LevelSolver::Result& r) {
    const long long states = Log10Milli(std::max<std::size_t>(r.statesExplored, 1));
    // With 12 moves, 1000 states and the default weights this is 12000 + 2999 = 14999; a
    // holeCostMilli of 100 would take off 300 for three holes.
    return 1000LL * r.fewestMoves + s.stateWeightMilli * states / 1000 -
           static_cast<long long>(s.holeCostMilli) * Holes(level);
}

// `result` is filled before the later tests, so it says nothing about acceptance when this returns
// false. EveryPartServes goes last because it runs the solver once more per piece and trigger.
bool LevelGenerator::Passes(const Settings& s, const LevelModel& level,
                            LevelSolver::Result& result) {
    if (LevelValidator::HasFaults(LevelValidator::ValidateLevel(level, CheckOptions())))
        return false;
    if (!BlocksStayInside(level)) return false;
    LevelSolver::Options solve;
    solve.maxStates = s.maxStates;
    result = LevelSolver::Solve(level, solve);
    if (!result.solvable || result.openAtStart || result.fewestMoves < s.minMoves ||
        result.fewestMoves > s.maxMoves)
        return false;
    if (!s.need.empty() && !SolutionDoes(level, result, s.need)) return false;
    return EveryPartServes(level, result.fewestMoves, solve);
}

std::string LevelGenerator::Ideas(const LevelModel& level,
                                  const std::vector<LevelSolver::Step>& solution) {
    const BoardSim sim(level);
    BoardSim::State state = sim.Start();
    // Counted per trigger, indexed like sim.Triggers().
    std::vector<int> firings(level.movables.size(), 0);
    bool kind = false, any = false, carry = false, diagonal = false, slide = false;
    for (const auto& step : solution) {
        // A step names squares while a move names tiles, and tiles slide, so each step has to be
        // looked up in the state the steps before it left behind.
        const BoardSim::Move move{sim.TileAt(state, step.from), sim.TileAt(state, step.to)};
        BoardSim::Report report;
        sim.Apply(state, move, &report);
        for (int m : report.fired) {
            const auto& trigger = sim.Triggers()[static_cast<size_t>(m)];
            ++firings[static_cast<size_t>(m)];
            (trigger.kind == PieceType::PieceList::Any ? any : kind) = true;
            for (const auto& b : trigger.blocks)
                if (b.vx != 0 && b.vy != 0 && !b.squares.empty()) diagonal = true;
        }
        if (!report.slidTiles.empty()) slide = true;
        // The state is already the one after the move, so a piece found on a slid tile has
        // travelled with it.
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
    // Firings of {3, 0} give "repress" without "pair"; {1, 1} gives the reverse.
    add(std::any_of(firings.begin(), firings.end(), [](int f) { return f >= 3; }), "repress");
    add(diagonal, "diagonal");
    add(std::count_if(firings.begin(), firings.end(), [](int f) { return f > 0; }) >= 2, "pair");
    return out;
}
