/*
 * Scores a solved level by replaying its solution on a BoardSim, and judges how close two levels
 * are by overlaying their boards and solutions under eight turns and mirrors. Measure runs one
 * search and passes the solution it finds to MeasurePlay and the search size to Difficulty.
 * NearestEarlier runs Compare against a list of earlier levels, and Faults turns both results into
 * messages. OnlyMoves stands apart because it needs the distance to a win from the positions along
 * the solution, which takes a far wider search. Nothing is kept between calls.
 */
#include "rules/LevelMeasures.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <stdexcept>
#include <utility>

namespace {

using Square = std::pair<int, int>;

// The tile squares of a layout: every cell that is not a hole.
std::vector<Square> TileSquares(const std::string& board) {
    std::vector<Square> out;
    int x = 0, y = 0;
    for (const char c : board) {
        if (c == '\n') {
            ++y;
            x = 0;
            continue;
        }
        // A hole adds no square but still advances x, so later tiles keep their column: "x.\n.."
        // gives (1,0), (0,1), (1,1).
        if (c != 'x') out.emplace_back(x, y);
        ++x;
    }
    return out;
}

// The eight turns and mirrors of the plane: t / 4 mirrors x first, t % 4 quarter turns.
Square Turn(int t, Square s) {
    auto [x, y] = s;
    // The mirror comes before the turns, and each quarter turn takes (x, y) to (y, -x). With t =
    // 5, (2, 1) is mirrored to (-2, 1) and then turned to (1, 2).
    if (t >= 4) x = -x;
    for (int k = 0; k < t % 4; ++k) {
        const int nx = y;
        y = -x;
        x = nx;
    }
    return {x, y};
}

// A transform applied to a board's squares and then shifted so its tiles start at (0, 0).
struct Frame {
    int t = 0;
    int dx = 0;
    int dy = 0;
    Square operator()(Square s) const {
        const Square r = Turn(t, s);
        return {r.first - dx, r.second - dy};
    }
};

// Finds the smallest x and y among the turned tiles, which the frame then subtracts. The first
// tile sets both outright, because a minimum above 0 would never replace the initial 0. With no
// tiles the shift stays 0.
Frame FrameFor(int t, const std::vector<Square>& tiles) {
    Frame f{t, 0, 0};
    bool first = true;
    for (const Square& s : tiles) {
        const Square r = Turn(t, s);
        if (first || r.first < f.dx) f.dx = r.first;
        if (first || r.second < f.dy) f.dy = r.second;
        first = false;
    }
    return f;
}

// Two moves are equal only if the piece and both squares agree, so keys are comparable only once
// each side has been put through its own frame.
struct MoveKey {
    char piece;
    Square from;
    Square to;
    bool operator==(const MoveKey&) const = default;
};

// The frame comes from the board's tiles, not from the moves, so squares here line up with the
// framed tile sets in Compare. Piece letters are lowered so that case doesn't separate two moves;
// the cast to unsigned char is needed because tolower is undefined for negative values.
std::vector<MoveKey> Moves(const std::vector<LevelSolver::Step>& steps, const Frame& frame) {
    std::vector<MoveKey> out;
    out.reserve(steps.size());
    auto sq = [](Vec2 v) { return Square{static_cast<int>(v.x), static_cast<int>(v.y)}; };
    for (const auto& s : steps)
        out.push_back({static_cast<char>(std::tolower(static_cast<unsigned char>(s.piece))),
                       frame(sq(s.from)), frame(sq(s.to))});
    return out;
}

// Longest common subsequence on two rows: row[j + 1] is the best length for the moves of `a`
// handled so far against the first j + 1 of `b`. Gaps are allowed, so P Q R against P R Q gives 2.
int CommonInOrder(const std::vector<MoveKey>& a, const std::vector<MoveKey>& b) {
    std::vector<int> row(b.size() + 1, 0), next(b.size() + 1, 0);
    for (size_t i = 0; i < a.size(); ++i) {
        for (size_t j = 0; j < b.size(); ++j)
            next[j + 1] = a[i] == b[j] ? row[j] + 1 : std::max(row[j + 1], next[j]);
        // The finished row becomes the previous one. The old values left in `next` do no harm,
        // since each slot is rewritten before it is read and slot 0 stays 0.
        std::swap(row, next);
    }
    return row[b.size()];
}

// A strict order: the solution counts only when the boards tie exactly, and a full tie is not
// better, so callers keep the candidate they met first.
bool Better(const LevelMeasures::Likeness& a, const LevelMeasures::Likeness& b) {
    if (a.board != b.board) return a.board > b.board;
    return a.Solution() > b.Solution();
}

}  // namespace

double LevelMeasures::Difficulty(int moves, std::size_t explored) {
    // Raising explored to at least 1 keeps the logarithm finite. 10 moves with 1000 positions
    // explored give 10 + 4 x 3 = 22.
    return moves + 4.0 * std::log10(static_cast<double>(std::max<std::size_t>(explored, 1)));
}

LevelMeasures::Play LevelMeasures::MeasurePlay(const BoardSim& sim,
                                               const std::vector<LevelSolver::Step>& solution) {
    Play play;
    play.moves = static_cast<int>(solution.size());
    BoardSim::State state = sim.Start();
    // Pieces ride on their tiles, so a piece is known by the tile it stands on.
    std::vector<int> pieceOn(state.tiles.size(), -1);
    for (size_t i = 0; i < state.tiles.size(); ++i)
        if (state.tiles[i].piece) pieceOn[i] = static_cast<int>(i);
    // Indexed by piece, not by current tile. A piece's number is the tile it started on, so the
    // tile count is enough room.
    std::vector<BoardSim::Move> lastMove(state.tiles.size());
    int runPiece = -1, run = 0;
    for (size_t i = 0; i < solution.size(); ++i) {
        // The squares are looked up in the current state, because Apply changes it after each
        // step.
        const BoardSim::Move move{sim.TileAt(state, solution[i].from),
                                  sim.TileAt(state, solution[i].to)};
        if (move.source < 0 || move.target < 0 || !sim.IsLegal(state, move))
            throw std::invalid_argument("move " + std::to_string(i + 1) +
                                        " of the solution is not legal");
        const auto source = static_cast<size_t>(move.source);
        const int piece = pieceOn[source];
        pieceOn[source] = -1;
        pieceOn[static_cast<size_t>(move.target)] = piece;
        // Pieces moving in the order A A B A give runs of 1, 2, 1, 1, so the longest is 2.
        run = piece == runPiece ? run + 1 : 1;
        runPiece = piece;
        play.longestRun = std::max(play.longestRun, run);
        BoardSim::Move& last = lastMove[static_cast<size_t>(piece)];
        // Compared with this piece's own last move, even if others moved in between. Tile 3 to 7,
        // back to 3 and again to 7 counts twice.
        if (last.source == move.target && last.target == move.source) ++play.backAndForth;
        last = move;
        BoardSim::Report report;
        sim.Apply(state, move, &report);
        const int fired = static_cast<int>(report.fired.size());
        if (fired > 0 && play.firstFiring == 0) play.firstFiring = static_cast<int>(i) + 1;
        play.firings += fired;
        if (i + 1 == solution.size()) play.lastMoveFirings = fired;
    }
    return play;
}

int LevelMeasures::OnlyMoves(const BoardSim& sim, const std::vector<LevelSolver::Step>& solution,
                             std::size_t maxStates) {
    LevelSolver::Options options;
    options.maxStates = maxStates;
    options.stopAtWin = false;
    const auto distances = LevelSolver::DistancesToWin(sim, options);
    return OnlyMoves(sim, distances, solution);
}

int LevelMeasures::OnlyMoves(const BoardSim& sim, const LevelSolver::WinDistances& distances,
                             const std::vector<LevelSolver::Step>& solution) {
    // -1 means unknown, which is different from 0, a solution with no such point.
    if (!distances.complete) return -1;
    int points = 0;
    BoardSim::State state = sim.Start();
    std::vector<BoardSim::Move> legal;
    for (size_t i = 0; i < solution.size(); ++i) {
        const BoardSim::Move move{sim.TileAt(state, solution[i].from),
                                  sim.TileAt(state, solution[i].to)};
        if (move.source < 0 || move.target < 0 || !sim.IsLegal(state, move))
            throw std::invalid_argument("move " + std::to_string(i + 1) +
                                        " of the solution is not legal");
        sim.LegalMoves(state, legal);
        // Above 0 leaves out won positions (0), ones that cannot be won (-1) and unknown ones
        // (-2).
        const int left = distances.MovesToWin(sim, state);
        if (static_cast<int>(legal.size()) >= MANY_MOVES && left > 0) {
            int keeping = 0;
            for (const BoardSim::Move& m : legal) {
                BoardSim::State next = state;
                sim.Apply(next, m);
                // One move can shorten the distance by at most one, so with 6 left only moves
                // leading to 5 keep pace. If two of them do, the point does not count.
                if (distances.MovesToWin(sim, next) == left - 1) ++keeping;
            }
            if (keeping == 1) ++points;
        }
        sim.Apply(state, move);
    }
    return points;
}

LevelMeasures::Likeness LevelMeasures::Compare(const LevelModel& a,
                                               const std::vector<LevelSolver::Step>& solutionA,
                                               const LevelModel& b,
                                               const std::vector<LevelSolver::Step>& solutionB) {
    const auto tilesA = TileSquares(a.board);
    const auto tilesB = TileSquares(b.board);
    // Board `a` is only shifted, never turned; trying the eight transforms on `b` alone covers
    // each relative orientation.
    const Frame frameA = FrameFor(0, tilesA);
    std::set<Square> setA;
    for (const Square& s : tilesA) setA.insert(frameA(s));
    const auto movesA = Moves(solutionA, frameA);
    const int shorter = static_cast<int>(std::min(solutionA.size(), solutionB.size()));

    Likeness best;
    best.shorter = shorter;
    bool first = true;
    for (int t = 0; t < 8; ++t) {
        const Frame frameB = FrameFor(t, tilesB);
        std::size_t both = 0;
        std::set<Square> setB;
        for (const Square& s : tilesB) setB.insert(frameB(s));
        for (const Square& s : setB) both += setA.count(s);
        // Size of the union. Boards of 10 and 9 tiles sharing 8 give 19 - 8 = 11, so a likeness of
        // 8 / 11, about 0.73. Two boards without tiles count as identical, which also avoids
        // dividing by zero.
        const std::size_t either = setA.size() + setB.size() - both;
        Likeness here;
        here.shorter = shorter;
        here.board = either > 0 ? static_cast<double>(both) / static_cast<double>(either) : 1.0;
        here.sharedMoves = CommonInOrder(movesA, Moves(solutionB, frameB));
        // Doubling avoids rounding the half down: a shorter solution of 7 moves needs 4 shared.
        // Without shorter > 0 an empty solution would pass as 0 >= 0.
        here.copy = here.board >= COPY_BOARD && shorter > 0 && 2 * here.sharedMoves >= shorter;
        // Carried across turns separately, because the turn with the best board may not be the one
        // whose moves match, and assigning `here` to `best` would lose the flag.
        const bool copy = best.copy || here.copy;
        if (first || Better(here, best)) best = here;
        best.copy = copy;
        first = false;
    }
    return best;
}

LevelMeasures::Report LevelMeasures::Measure(const LevelModel& level, std::size_t maxStates) {
    Report report;
    report.id = level.id;
    const BoardSim sim(level);
    LevelSolver::Options options;
    options.maxStates = maxStates;
    const auto result = LevelSolver::Solve(sim, options);
    report.solvable = result.solvable;
    report.limitReached = result.limitReached;
    report.explored = result.statesExplored;
    // Play, difficulty and solution keep their defaults here. With limitReached set, this means
    // only that no win was found within maxStates.
    if (!result.solvable) return report;
    report.solution = result.solution;
    report.play = MeasurePlay(sim, result.solution);
    report.difficulty = Difficulty(result.fewestMoves, result.statesExplored);
    return report;
}

LevelMeasures::Nearest LevelMeasures::NearestEarlier(const Entry& level,
                                                     const std::vector<Entry>& earlier) {
    Nearest nearest;
    for (const Entry& other : earlier) {
        const Likeness l = Compare(*level.level, *level.solution, *other.level, *other.solution);
        // The first copy in list order is kept, apart from the nearest level, which a later entry
        // can still replace.
        if (l.copy && !nearest.anyCopy) {
            nearest.anyCopy = true;
            nearest.copyOf = other.level->id;
        }
        // Id 0 stands for nothing chosen yet, so this relies on real levels having other ids. On a
        // tie the earlier entry stays.
        if (nearest.id == 0 || Better(l, nearest.likeness)) {
            nearest.id = other.level->id;
            nearest.likeness = l;
        }
    }
    return nearest;
}

std::vector<std::string> LevelMeasures::Faults(const Report& report, const Nearest& nearest) {
    std::vector<std::string> out;
    // The limits themselves pass: a run of 5 is fine and 6 is reported; at 12 moves, 999 positions
    // are reported and 1000 are not.
    if (report.play.longestRun > MAX_RUN)
        out.push_back("one piece moves " + std::to_string(report.play.longestRun) +
                      " times in a row in the solution (at most " + std::to_string(MAX_RUN) +
                      ")");
    if (report.solvable && report.play.moves >= LONG_LEVEL && report.explored < DEEP)
        out.push_back("takes " + std::to_string(report.play.moves) + " moves but explores only " +
                      std::to_string(report.explored) + " positions (a level of " +
                      std::to_string(LONG_LEVEL) + " moves or more explores at least " +
                      std::to_string(DEEP) + ")");
    if (nearest.anyCopy)
        out.push_back("copies level " + std::to_string(nearest.copyOf) +
                      ": the same board under a turn or mirror, with half or more of the "
                      "shorter solution replayed in order");
    return out;
}
