#include "rules/PuzzleGenerator.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "rules/BoardSim.h"
#include "rules/LevelGenerator.h"
#include "rules/LevelMeasures.h"
#include "rules/LevelValidator.h"
#include "rules/PackedSim.h"
#include "rules/SeededRandom.h"

namespace {

// What boards a difficulty draws, after what the shipped levels teach: the five pieces alone
// and in pairs first, then triggers bound to a kind or to any piece, sliding straight or
// diagonally, then more pieces and two triggers on larger boards.
struct Profile {
    int widthMin, widthMax, heightMin, heightMax;
    int piecesMin, piecesMax;
    const char* kinds;  // drawn from, letter by letter (a letter twice is twice as likely)
    int holesMin, holesMax;  // per mille
    int triggersMax;
    int triggerChance;         // per mille, per trigger up to the most
    const char* triggerKinds;  // piece letters, "a" = any piece
    std::size_t explore;       // positions one board may have in all
    int picksPerBoard;         // starting positions tried on one explored board
    int randomAttempts;        // random boards before the best one so far is climbed from
    int stall;                 // climb steps without a gain before starting afresh
    bool corners;              // the king and the goal in opposite corners
};

const Profile& ProfileOf(PuzzleGenerator::Difficulty d) {
    static const Profile easy{3, 5, 3, 4, 2, 3, "bnrqp", 100, 300, 0, 0, "", 60'000, 6, 100000, 0, false};
    static const Profile medium{4, 5, 4, 5, 4, 5, "bnrqpp", 300, 450, 1, 500, "rnba", 150'000, 6, 100000, 0, false};
    static const Profile hard{5, 6, 5, 6, 5, 7, "bnrqqpp", 300, 450, 1, 400, "rnba", 80000, 6, 40, 200, false};
    switch (d) {
        case PuzzleGenerator::Difficulty::Easy: return easy;
        case PuzzleGenerator::Difficulty::Medium: return medium;
        case PuzzleGenerator::Difficulty::Hard: break;
    }
    return hard;
}

LevelGenerator::Settings Draw(const Profile& p, SeededRandom& rng) {
    LevelGenerator::Settings s;
    s.width = rng.Between(p.widthMin, p.widthMax);
    s.height = rng.Between(p.heightMin, p.heightMax);
    const int pieces = rng.Between(p.piecesMin, p.piecesMax);
    const std::string kinds = p.kinds;
    s.pieces.clear();
    for (int i = 0; i < pieces; ++i)
        s.pieces += kinds[static_cast<size_t>(rng.Below(static_cast<int>(kinds.size())))];
    s.holesPerMille = rng.Between(p.holesMin, p.holesMax);
    s.triggers = 0;
    for (int t = 0; t < p.triggersMax; ++t)
        if (rng.Chance(p.triggerChance)) ++s.triggers;
    s.kinds = p.triggerKinds;
    s.blockMax = 3;
    s.stepsMax = 2;
    s.diagonal = true;
    s.kingCorner = p.corners;
    return s;
}

// The level with the pieces where `state` has them; its tiles must stand at home.
bool LevelAt(const LevelModel& level, const BoardSim& sim, const BoardSim::State& state,
             LevelModel& out) {
    if (state.active != 0) return false;
    out = level;
    const int rowLength = sim.Width() + 1;
    for (size_t i = 0; i < sim.Tiles().size(); ++i) {
        const auto& info = sim.Tiles()[i];
        const auto& cell = state.tiles[i];
        if (cell.x != static_cast<int>(info.start.x) || cell.y != static_cast<int>(info.start.y))
            return false;
        const size_t at = static_cast<size_t>(cell.x + rowLength * cell.y);
        if (at >= out.board.size()) return false;
        out.board[at] = cell.piece != 0 ? cell.piece : info.goal ? 't' : '.';
    }
    return true;
}

// Takes off, one at a time, every piece and trigger the level does as well without (as short
// a solution, still closed at the start), so that each part left serves the puzzle.
void Prune(LevelModel& level, int moves, LevelSolver::Options solve) {
    solve.maxMoves = moves;
    auto sameWithout = [&](const LevelModel& without) {
        const auto r = LevelSolver::Solve(without, solve);
        return r.solvable && !r.openAtStart && r.fewestMoves == moves;
    };
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t i = 0; i < level.board.size() && !changed; ++i) {
            const char c = level.board[i];
            if (c == '.' || c == 'x' || c == 't' || c == 'k' || c == '\n') continue;
            LevelModel without = level;
            without.board[i] = '.';
            if (sameWithout(without)) {
                level = std::move(without);
                changed = true;
            }
        }
        for (size_t m = 0; m < level.movables.size() && !changed; ++m) {
            LevelModel without = level;
            without.movables.erase(without.movables.begin() + static_cast<long>(m));
            if (sameWithout(without)) {
                level = std::move(without);
                changed = true;
            }
        }
    }
}

// The measures every shipped level passes: no long run by one piece, a long level deep
// enough, a trigger that does real work, no copy of a known level.
bool WorthPlaying(const LevelModel& level, const LevelSolver::Result& result,
                  const PuzzleGenerator::Options& options) {
    const BoardSim sim(level);
    LevelMeasures::Report report;
    report.id = level.id;
    report.solvable = result.solvable;
    report.explored = result.statesExplored;
    report.play = LevelMeasures::MeasurePlay(sim, result.solution);
    report.solution = result.solution;
    LevelMeasures::Nearest nearest;
    if (options.avoid != nullptr)
        nearest = LevelMeasures::NearestEarlier({&level, &result.solution},
                                                options.avoid->Entries());
    if (!LevelMeasures::Faults(report, nearest).empty()) return false;
    if (level.movables.empty()) return true;
    const auto& play = report.play;
    return play.firings > 1 ||
           (play.firstFiring > 0 &&
            play.firstFiring < LevelMeasures::LATE_FIRING * static_cast<double>(play.moves));
}

bool Cancelled(const PuzzleGenerator::Options& o) {
    return o.cancel != nullptr && o.cancel->load(std::memory_order_relaxed);
}

}  // namespace

PuzzleGenerator::KnownLevels::KnownLevels(const LevelCollection& levels) {
    for (const LevelModel& level : levels.levels) {
        levels_.push_back(level);
        solutions_.push_back(LevelSolver::Solve(level).solution);
        entries_.push_back({&levels_.back(), &solutions_.back()});
    }
}

PuzzleGenerator::Band PuzzleGenerator::BandOf(Difficulty difficulty) {
    switch (difficulty) {
        case Difficulty::Easy: return {4, 8, 0};
        case Difficulty::Medium: return {9, 16, 0};
        case Difficulty::Hard: break;
    }
    return {17, 30, 10'000};
}

namespace {

// One board explored whole: every position reachable from its start and its moves to a win.
struct Explored {
    std::unique_ptr<BoardSim> sim;
    std::shared_ptr<const PackedSim> packed;
    LevelSolver::WinDistances distances;
    // The lengths of the band that some position with every tile at home has, ascending.
    std::vector<int> lengths;
    int longest = 0;  // the longest such length at all, in band or not
};

bool Explore(const LevelModel& board, const Profile& profile, const PuzzleGenerator::Band& band,
             const PuzzleGenerator::Options& options, Explored& out) {
    LevelValidator::Options check;
    check.exploreStates = 0;  // a board that packs has no slide that collides
    if (LevelValidator::HasFaults(LevelValidator::ValidateLevel(board, check))) return false;
    if (!LevelGenerator::BlocksStayInside(board)) return false;
    out.sim = std::make_unique<BoardSim>(board);
    const BoardSim& sim = *out.sim;
    if (sim.Won(sim.Start())) return false;
    out.packed = PackedSim::Build(sim);
    if (!out.packed) return false;
    LevelSolver::Options whole;
    whole.maxStates = profile.explore;
    whole.cancel = options.cancel;
    out.distances = LevelSolver::DistancesToWin(sim, out.packed, whole);
    if (!out.distances.complete) return false;
    out.lengths.clear();
    out.longest = 0;
    const auto& moves = out.distances.packedMoves;
    for (std::uint32_t i = 0; i < moves.size(); ++i) {
        const int m = moves[i];
        if (m < band.minMoves && m <= out.longest) continue;
        const BoardSim::State state = out.packed->Unpack(out.distances.packedKeys[i]);
        LevelModel unused;
        if (!LevelAt(board, sim, state, unused)) continue;
        out.longest = std::max(out.longest, m);
        if (m >= band.minMoves && m <= band.maxMoves &&
            std::find(out.lengths.begin(), out.lengths.end(), m) == out.lengths.end())
            out.lengths.push_back(m);
    }
    std::sort(out.lengths.begin(), out.lengths.end());
    return true;
}

// The boards explored last, by their record: a climb step that leaves the board as it was
// (two empty squares swapped, a piece moved and moved back) finds it here instead of
// exploring it again. What is kept depends on the boards drawn alone, never on the time.
class RecentBoards {
public:
    // Null both for a board not seen lately and for one that did not explore.
    const Explored* Find(const LevelModel& board) {
        key_ = LevelGenerator::ToJson(board).dump();
        for (const auto& [key, e] : kept_)
            if (key == key_) {
                hit_ = true;
                return e.get();
            }
        hit_ = false;
        return nullptr;
    }
    bool Seen() const { return hit_; }
    // Keeps the board Find was last asked about; null for one that did not explore.
    const Explored* Keep(std::shared_ptr<const Explored> e) {
        if (kept_.size() == KEEP) kept_.erase(kept_.begin());
        kept_.emplace_back(std::move(key_), std::move(e));
        return kept_.back().second.get();
    }

private:
    static constexpr std::size_t KEEP = 16;
    std::vector<std::pair<std::string, std::shared_ptr<const Explored>>> kept_;
    std::string key_;
    bool hit_ = false;
};

// A puzzle from an explored board: the longest length of the band on offer or, half the
// time, one drawn evenly (shorter positions are far more common); a band that wants a wide
// search always takes the longest, where the search has most to explore. Then a few
// starting positions of that length.
bool Pick(const LevelModel& board, const Explored& e, const Profile& profile,
          const PuzzleGenerator::Band& band, const PuzzleGenerator::Options& options,
          SeededRandom& rng, PuzzleGenerator::Puzzle& out, std::size_t& explored) {
    explored = 0;
    if (e.lengths.empty()) return false;
    const int length =
        band.minStates > 0 || rng.Below(2) == 0
            ? e.lengths.back()
            : e.lengths[static_cast<size_t>(rng.Below(static_cast<int>(e.lengths.size())))];
    std::vector<std::uint32_t> at;
    for (std::uint32_t i = 0; i < e.distances.packedMoves.size(); ++i)
        if (e.distances.packedMoves[i] == length) at.push_back(i);
    for (int pick = 0; pick < profile.picksPerBoard && !at.empty(); ++pick) {
        const std::uint32_t i = at[static_cast<size_t>(rng.Below(static_cast<int>(at.size())))];
        LevelModel level;
        if (!LevelAt(board, *e.sim, e.packed->Unpack(e.distances.packedKeys[i]), level)) continue;
        LevelSolver::Options solve;
        solve.maxStates = profile.explore;
        solve.cancel = options.cancel;
        LevelSolver::Result result = LevelSolver::Solve(level, solve);
        if (result.solvable) explored = std::max(explored, result.statesExplored);
        if (!result.solvable || result.openAtStart || result.fewestMoves < band.minMoves ||
            result.fewestMoves > band.maxMoves || result.statesExplored < band.minStates)
            continue;
        Prune(level, result.fewestMoves, solve);
        result = LevelSolver::Solve(level, solve);
        if (!result.solvable || result.statesExplored < band.minStates) continue;
        if (!WorthPlaying(level, result, options)) continue;
        out.found = true;
        out.level = std::move(level);
        out.level.id = 0;
        out.result = std::move(result);
        return true;
    }
    return false;
}

}  // namespace

PuzzleGenerator::Puzzle PuzzleGenerator::Generate(std::uint64_t seed, Difficulty difficulty,
                                                  const Options& options) {
    Puzzle out;
    out.difficulty = difficulty;
    out.seed = seed;
    const Profile& profile = ProfileOf(difficulty);
    const Band band = BandOf(difficulty);
    SeededRandom climbRng(SeededRandom::Mix(seed, 0xC11Bull));
    // The best board so far for a climb: long bands are rare among random boards, so after a
    // while each attempt changes the best one a little instead of drawing a new one.
    LevelModel best;
    LevelGenerator::Settings bestSettings;
    long long bestLongest = -1;
    int improved = 0, randomUntil = profile.randomAttempts;
    RecentBoards seen;
    for (int attempt = 0; attempt < options.maxAttempts && !Cancelled(options); ++attempt) {
        out.attempts = attempt + 1;
        if (options.progress != nullptr) options.progress->fetch_add(1, std::memory_order_relaxed);
        SeededRandom rng(SeededRandom::Mix(seed, static_cast<std::uint64_t>(attempt)));
        LevelGenerator::Settings s = Draw(profile, rng);
        LevelModel board;
        const bool climbing = bestLongest >= 0 && attempt >= randomUntil;
        if (climbing) {
            board = best;
            s = bestSettings;
            const int changes = 1 + climbRng.Below(3) / 2;
            for (int c = 0; c < changes; ++c)
                LevelGenerator::Mutate(s, climbRng, board, s.width, s.height);
        } else if (!LevelGenerator::Random(s, rng, board)) {
            continue;
        }
        const Explored* found = seen.Find(board);
        if (!seen.Seen()) {
            auto fresh = std::make_shared<Explored>();
            if (!Explore(board, profile, band, options, *fresh)) fresh.reset();
            found = seen.Keep(std::move(fresh));
        }
        if (found == nullptr) continue;
        const Explored& e = *found;
        std::size_t explored = 0;
        if (Pick(board, e, profile, band, options, rng, out, explored)) return out;
        // Climb towards the band's length, then towards more positions for the solver to
        // explore before its first win; start afresh when a climb stalls.
        const long long score =
            std::min(e.longest, band.minMoves) * 10'000LL +
            LevelGenerator::Log10Milli(
                std::max<std::size_t>(e.lengths.empty() ? e.distances.packedMoves.size() : explored, 1));
        if (score > bestLongest) improved = attempt;
        if (climbing && attempt - improved > profile.stall) {
            bestLongest = -1;
            randomUntil = attempt + profile.randomAttempts;
            improved = attempt;
            continue;
        }
        if (score >= bestLongest) {
            best = board;
            bestSettings = s;
            bestLongest = score;
        }
    }
    out.found = false;
    return out;
}

std::uint64_t PuzzleGenerator::DailySeed(const CalendarDay& day) {
    return SeededRandom::Mix(0x4B696E6773776179ull, static_cast<std::uint64_t>(day.Number()));
}

PuzzleGenerator::Difficulty PuzzleGenerator::DailyDifficulty(const CalendarDay& day) {
    return day.Weekday() >= 5 ? Difficulty::Hard : Difficulty::Medium;
}

const char* PuzzleGenerator::ToText(Difficulty difficulty) {
    switch (difficulty) {
        case Difficulty::Easy: return "easy";
        case Difficulty::Medium: return "medium";
        case Difficulty::Hard: break;
    }
    return "hard";
}

std::optional<PuzzleGenerator::Difficulty> PuzzleGenerator::ParseDifficulty(
    const std::string& text) {
    for (Difficulty d : {Difficulty::Easy, Difficulty::Medium, Difficulty::Hard})
        if (text == ToText(d)) return d;
    return std::nullopt;
}
