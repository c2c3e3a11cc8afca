/*
 * Searches a level's positions breadth-first, to find a shortest solution and count dead ends, or
 * to tabulate the distance to a win for each reachable position. Search and Distances are
 * templates over a form that numbers positions and lists their children: FastForm works on packed
 * 64-bit keys, GeneralForm on string keys when packing is not possible. Both write to buffers
 * leased through ScratchLease, and those arrays are indexed by the form's position numbers, so
 * they must grow in step with it. Moves found by Search are turned into board squares by Replay,
 * while DistancesToWin stores its table for later MovesToWin lookups.
 */
#include "rules/LevelSolver.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

#include "rules/LevelSolverForms.h"

namespace {

using namespace solver;

// Caps the distinct fault messages one search reports; each carries a replayed path, so the list
// could otherwise grow large.
constexpr std::size_t MAX_FAULTS = 32;

template <class Form>
LevelSolver::Result Search(Form& form, Scratch& scratch, const BoardSim& sim,
                           const BoardSim::State& from, const LevelSolver::Options& options);

template <class Form>
bool Distances(Form& form, Scratch& scratch, typename Form::Key start,
               const LevelSolver::Options& options, std::vector<int>& moves);

}  // namespace

LevelSolver::Result LevelSolver::Solve(const LevelModel& level, const Options& options) {
    const BoardSim sim(level);
    return Solve(sim, options);
}

std::vector<LevelSolver::Step> LevelSolver::Replay(const BoardSim& sim,
                                                   const std::vector<BoardSim::Move>& moves) {
    return Replay(sim, sim.Start(), moves);
}

std::vector<LevelSolver::Step> LevelSolver::Replay(const BoardSim& sim, BoardSim::State state,
                                                   const std::vector<BoardSim::Move>& moves) {
    std::vector<Step> steps;
    for (const BoardSim::Move& move : moves) {
        // Both references point into `state`, so the step must be recorded before Apply changes
        // it. The state is a by-value copy and the caller's stays as it was.
        const auto& from = state.tiles[static_cast<size_t>(move.source)];
        const auto& to = state.tiles[static_cast<size_t>(move.target)];
        steps.push_back({BoardSim::SquareOf(from), BoardSim::SquareOf(to), from.piece});
        sim.Apply(state, move);
    }
    return steps;
}

LevelSolver::Result LevelSolver::Solve(const BoardSim& sim, const Options& options) {
    return Solve(sim, sim.Start(), options);
}

LevelSolver::Result LevelSolver::Solve(const BoardSim& sim, const BoardSim::State& from,
                                       const Options& options) {
    const auto packed = PackedSim::Build(sim, options.cancel);
    // The shared pointer owns the packed level until the search returns; a null one selects the
    // general form.
    return Solve(sim, packed.get(), from, options);
}

LevelSolver::Result LevelSolver::Solve(const BoardSim& sim, const PackedSim* packed,
                                       const BoardSim::State& from, const Options& options) {
    // A packed level has no faults to find: every layout its triggers make was checked.
    if (packed != nullptr && packed->Pack(from)) {
        ScratchLease scratch;
        FastForm form(*packed, *scratch);
        return Search(form, *scratch, sim, from, options);
    }
    ScratchLease scratch;
    GeneralForm form(sim, options.collectFaults);
    return Search(form, *scratch, sim, from, options);
}

namespace {

template <class Form>
LevelSolver::Result Search(Form& form, Scratch& scratch, const BoardSim& sim,
                           const BoardSim::State& from, const LevelSolver::Options& options) {
    using Move = BoardSim::Move;
    LevelSolver::Result result;
    // A start that is already won is only reported here. Its entry in `found` is not marked, so
    // the search still expands it and looks for a win at least one move away.
    result.openAtStart = sim.Won(from);

    // States are numbered in the order they are found; breadth-first, that order is also
    // the order of their distance from the start, so the first won state found is nearest.
    std::vector<Found>& found = scratch.found;
    // Forward edges, contiguous per state, for the dead-end count of a full exploration.
    std::vector<std::uint32_t>& edgeStart = scratch.edgeStart;
    std::vector<std::uint32_t>& edges = scratch.edges;
    // Edges are stored only for a full exploration, since a search that stops at the first win
    // never walks them backwards.
    const bool full = !options.stopAtWin;

    auto add = [&](typename Form::Key key, std::uint32_t from, Move move) {
        const auto [index, inserted] = form.Add(std::move(key));
        if (inserted) {
            // Pushed only for a new key, so found[index] always describes the form's position of
            // that number. The start has no parent and depth 0; others are one deeper than the
            // position that first reached them.
            found.push_back({from, static_cast<std::uint16_t>(move.source),
                             static_cast<std::uint16_t>(move.target),
                             from == NONE ? std::uint16_t{0}
                                          : static_cast<std::uint16_t>(found[from].depth + 1),
                             0});
        }
        return std::pair{index, inserted};
    };
    add(form.KeyOf(from), NONE, {});

    auto pathTo = [&](std::uint32_t index) {
        std::vector<Move> moves;
        // Follows parents up to the start, which adds no move of its own, so the moves come out
        // last first and need reversing.
        for (std::uint32_t i = index; found[i].parent != NONE; i = found[i].parent)
            moves.push_back({found[i].source, found[i].target});
        std::reverse(moves.begin(), moves.end());
        return moves;
    };

    std::uint32_t firstWin = NONE;
    bool bounded = false;
    std::unordered_set<std::string> faultMessages;
    // The form's numbering doubles as the queue: Size() is read again on each pass because
    // Children adds positions at the end.
    for (std::size_t i = 0; i < form.Size(); ++i) {
        if (options.cancel != nullptr && options.cancel->load(std::memory_order_relaxed)) {
            // Cancelling is reported as a reached limit, so an unfinished search is not taken for
            // proof that no solution exists.
            result.limitReached = true;
            break;
        }
        // Recorded before the skip for won positions, which then get an empty range. Skipping the
        // entry would shift the ranges of the positions after them.
        if (full) edgeStart.push_back(static_cast<std::uint32_t>(edges.size()));
        if (found[i].won) continue;  // the level ends there
        // Breadth-first, every state after this one is at least as deep.
        if (options.maxMoves >= 0 && found[i].depth >= options.maxMoves) {
            bounded = true;
            break;
        }
        const auto at = static_cast<std::uint32_t>(i);
        form.Children(at, [&](typename Form::Key key, Move move,
                              const std::vector<std::string>* faults) {
            if (faults) {
                for (const std::string& message : *faults) {
                    // The cap is tested first, so no message is remembered once the list is full.
                    // A message seen before is dropped, even if another path leads to it.
                    if (result.faults.size() >= MAX_FAULTS || !faultMessages.insert(message).second)
                        continue;
                    auto path = pathTo(at);
                    path.push_back(move);
                    result.faults.push_back({message, LevelSolver::Replay(sim, from, path)});
                }
            }
            // `key` is copied into add, not moved, because ChildWon still needs it below.
            const auto [index, inserted] = add(key, at, move);
            // Edges to positions already known are kept too: such a position may be the only way
            // to a win, and the backward walk must see it.
            if (full) edges.push_back(index);
            if (inserted && form.ChildWon(key)) {
                found[index].won = 1;
                if (firstWin == NONE) {
                    firstWin = index;
                    // Fixed at the first win, counting the won position itself: if it is number
                    // 39, counted from 0, the figure is 40, even when a full search goes on.
                    result.statesExplored = form.Size();
                }
            }
            if (firstWin != NONE && !full) return false;
            return form.Size() < options.maxStates;
        });
        // Tested before the size limit, so a win found just as the limit is reached is not
        // reported as cut short.
        if (firstWin != NONE && !full) break;
        if (form.Size() >= options.maxStates) {
            result.limitReached = true;
            break;
        }
    }

    if (firstWin != NONE) {
        const auto solution = pathTo(firstWin);
        result.solvable = true;
        result.fewestMoves = static_cast<int>(solution.size());
        result.solution = LevelSolver::Replay(sim, from, solution);
    } else {
        result.statesExplored = form.Size();
    }
    // Dead ends are known only when the whole graph was expanded; otherwise a position could look
    // lost merely because its children were never listed.
    if (!full || result.limitReached || bounded) return result;

    // Dead ends: walk the edges backwards from every won state; what is never reached cannot
    // be won from.
    const std::size_t count = form.Size();
    // A closing entry, so that the edges of position i run from edgeStart[i] to edgeStart[i + 1]
    // for the last one as well.
    edgeStart.push_back(static_cast<std::uint32_t>(edges.size()));
    // Turns the edges round: the positions that lead to s are then inFrom[inStart[s]] up to, but
    // not including, inFrom[inStart[s + 1]].
    Reverse(scratch, count);
    const std::vector<std::uint32_t>& inStart = scratch.inStart;
    const std::vector<std::uint32_t>& inFrom = scratch.inFrom;
    std::vector<std::uint8_t>& canWin = scratch.canWin;
    canWin.assign(count, 0);
    std::vector<std::uint32_t>& queue = scratch.queue;
    for (std::size_t i = 0; i < count; ++i) {
        if (found[i].won) {
            canWin[i] = 1;
            queue.push_back(static_cast<std::uint32_t>(i));
        }
    }
    for (std::size_t q = 0; q < queue.size(); ++q) {
        const std::uint32_t to = queue[q];
        for (std::uint32_t e = inStart[to]; e < inStart[to + 1]; ++e) {
            const std::uint32_t before = inFrom[e];
            // Marking on entry queues each position once, so cycles end. With edges 0 to 1 and 0
            // to 2 and only 2 won, the queue is 2, 0; position 1 stays unmarked and is the one
            // dead end of three.
            if (!canWin[before]) {
                canWin[before] = 1;
                queue.push_back(before);
            }
        }
    }
    result.reachable = count;
    result.winning = static_cast<std::size_t>(
        std::count_if(found.begin(), found.end(), [](const Found& f) { return f.won == 1; }));
    result.deadEnds = static_cast<std::size_t>(std::count(canWin.begin(), canWin.end(), 0));
    return result;
}

// Every position reachable from `start` (a won one ends the level there), then backward
// from the won ones: the first time a position is reached is its distance. False when the
// level has more than maxStates positions or the search was cancelled.
template <class Form>
bool Distances(Form& form, Scratch& scratch, typename Form::Key start,
               const LevelSolver::Options& options, std::vector<int>& moves) {
    std::vector<std::uint8_t>& won = scratch.won;
    std::vector<std::uint32_t>& edgeStart = scratch.edgeStart;
    std::vector<std::uint32_t>& edges = scratch.edges;
    form.Add(start);
    // Unlike Search, a won start is marked here, so it gets distance 0 and is not expanded.
    won.push_back(form.Won(start) ? 1 : 0);
    for (std::size_t i = 0; i < form.Size(); ++i) {
        if (options.cancel != nullptr && options.cancel->load(std::memory_order_relaxed))
            return false;
        edgeStart.push_back(static_cast<std::uint32_t>(edges.size()));
        if (won[i]) continue;
        form.Children(static_cast<std::uint32_t>(i),
                      [&](typename Form::Key key, BoardSim::Move, const std::vector<std::string>*) {
                          const auto [index, inserted] = form.Add(key);
                          // `won` grows only with new positions, keeping it aligned with the
                          // form's numbers, while an edge is stored for each move.
                          if (inserted) won.push_back(form.ChildWon(key) ? 1 : 0);
                          edges.push_back(index);
                          return true;
                      });
        // Tested after a position is fully expanded, so the size may overshoot by its children.
        // Exactly maxStates positions still count as complete.
        if (form.Size() > options.maxStates) return false;
    }
    edgeStart.push_back(static_cast<std::uint32_t>(edges.size()));

    const std::size_t count = form.Size();
    Reverse(scratch, count);
    const std::vector<std::uint32_t>& inStart = scratch.inStart;
    const std::vector<std::uint32_t>& inFrom = scratch.inFrom;
    // -1 marks a position as not reached yet; whatever still has it at the end cannot be won from.
    moves.assign(count, -1);
    std::vector<std::uint32_t>& queue = scratch.queue;
    for (std::size_t i = 0; i < count; ++i)
        if (won[i]) {
            moves[i] = 0;
            queue.push_back(static_cast<std::uint32_t>(i));
        }
    for (std::size_t q = 0; q < queue.size(); ++q) {
        const std::uint32_t to = queue[q];
        for (std::uint32_t e = inStart[to]; e < inStart[to + 1]; ++e) {
            const std::uint32_t before = inFrom[e];
            // The queue runs in order of distance, so the first value is the smallest. A position
            // with one move to a win and another to a position 3 away gets 1 and keeps it.
            if (moves[before] >= 0) continue;
            moves[before] = moves[to] + 1;
            queue.push_back(before);
        }
    }
    return true;
}

}  // namespace

int LevelSolver::WinDistances::MovesToWin(const std::string& key) const {
    // -2 means no answer, as opposed to -1 for a known position that cannot be won. A packed table
    // never fills the string index, so it has no answer by string key.
    if (!complete || packed) return -2;
    const auto it = index.find(key);
    if (it == index.end()) return -2;
    return moves[it->second];
}

int LevelSolver::WinDistances::MovesToWin(const BoardSim& sim, const BoardSim::State& state) const {
    if (!complete) return -2;
    if (!packed) return MovesToWin(sim.Key(state));
    const auto key = packed->Pack(state);
    if (!key) return -2;
    const auto it = std::lower_bound(packedKeys.begin(), packedKeys.end(), *key);
    // lower_bound gives the first key not below the one sought, which may be a different key, so
    // equality must be checked.
    if (it == packedKeys.end() || *it != *key) return -2;
    return packedMoves[static_cast<std::size_t>(it - packedKeys.begin())];
}

std::size_t LevelSolver::WinDistances::Bytes() const {
    // Capacity is counted, not size, since reserved room is held as well. The packed level that
    // the table shares is left out.
    std::size_t bytes = packedKeys.capacity() * sizeof(std::uint64_t) +
                        packedMoves.capacity() * sizeof(std::int16_t) +
                        moves.capacity() * sizeof(int);
    for (const auto& [key, slot] : index) bytes += key.capacity() + sizeof slot + 32;
    return bytes;
}

LevelSolver::WinDistances LevelSolver::DistancesToWin(const BoardSim& sim, const Options& options) {
    return DistancesToWin(sim, PackedSim::Build(sim), options);
}

LevelSolver::WinDistances LevelSolver::DistancesToWin(const BoardSim& sim,
                                                      std::shared_ptr<const PackedSim> packed,
                                                      const Options& options) {
    WinDistances out;
    std::vector<int> moves;
    if (packed) {
        ScratchLease scratch;
        FastForm form(*packed, *scratch);
        // Distances are measured from the level's own start, so positions that cannot be reached
        // from it have no entry.
        if (!Distances(form, *scratch, packed->Start(), options, moves)) return {};
        // Kept sorted, for a lookup by halving: no table around it.
        const std::vector<std::uint64_t>& keys = form.Keys();
        std::vector<std::uint32_t> order(keys.size());
        for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
        // Sorts position numbers instead of the keys, so each distance stays with its key. Keys
        // 30, 10, 20 with distances 2, 0, 1 give the order 1, 2, 0, and so 10, 20, 30 with 0, 1,
        // 2.
        std::sort(order.begin(), order.end(),
                  [&](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
        out.packedKeys.reserve(keys.size());
        out.packedMoves.reserve(keys.size());
        for (std::uint32_t i : order) {
            out.packedKeys.push_back(keys[i]);
            // Capped at the largest 16-bit value so that a longer distance cannot wrap to a
            // negative one; -1 passes unchanged.
            out.packedMoves.push_back(static_cast<std::int16_t>(std::min(moves[i], 32767)));
        }
        // The table keeps the packed level alive, because MovesToWin must pack a state in the same
        // way to find its key.
        out.packed = std::move(packed);
        out.complete = true;
        return out;
    }
    ScratchLease scratch;
    GeneralForm form(sim, false);
    if (!Distances(form, *scratch, sim.Key(sim.Start()), options, moves)) return {};
    // Maps each string key to its position number, which is also its slot in `moves`; the two must
    // come from the same search.
    for (std::uint32_t i = 0; i < form.Size(); ++i) out.index.emplace(form.At(i), i);
    out.moves = std::move(moves);
    out.complete = true;
    return out;
}
