#include "rules/LevelSolver.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace {

constexpr std::uint32_t NONE = 0xFFFFFFFFu;
constexpr std::size_t MAX_FAULTS = 32;

// Per position, in the order found: how it was reached, and whether it is won.
struct Found {
    std::uint32_t parent;
    std::uint16_t source;  // the move from the parent, as tile indices
    std::uint16_t target;
    std::uint16_t depth;
    std::uint8_t won;
};

// The key beside its number: one cache line answers a probe.
struct Slot {
    PackedSim::Key key = 0;
    std::uint32_t index = NONE;
};

// The arrays a search fills. A thread keeps them from one search to the next: hints and
// level checks search again and again, and fresh pages cost the kernel more than the
// search spends on them. Cleared, not freed, unless a search left them very large.
struct Scratch {
    std::vector<Slot> slots;
    std::vector<PackedSim::Key> keys;
    std::vector<PackedSim::Child> children, ahead;
    std::vector<Found> found;
    std::vector<std::uint8_t> won, canWin;
    std::vector<std::uint32_t> edgeStart, edges, inStart, inFrom, fill, queue;
    bool inUse = false;

    std::size_t Bytes() const {
        return slots.capacity() * sizeof(Slot) + keys.capacity() * sizeof(PackedSim::Key) +
               found.capacity() * sizeof(Found) + won.capacity() + canWin.capacity() +
               (edgeStart.capacity() + edges.capacity() + inStart.capacity() +
                inFrom.capacity() + fill.capacity() + queue.capacity()) *
                   sizeof(std::uint32_t);
    }
};

// Kept past a search only up to this size (the deepest shipped level's full exploration
// takes about 25 MiB); a larger one gives its memory back. A thread's set goes with it.
constexpr std::size_t KEEP_BYTES = 32u << 20;

// This thread's scratch for the length of one search (a fresh one if a search is already
// using it).
class ScratchLease {
public:
    ScratchLease() {
        thread_local Scratch kept;
        if (kept.inUse) {
            own_ = std::make_unique<Scratch>();
            scratch_ = own_.get();
        } else {
            scratch_ = &kept;
        }
        scratch_->inUse = true;
        Clear();
    }
    ~ScratchLease() {
        scratch_->inUse = false;
        if (scratch_->Bytes() > KEEP_BYTES) *scratch_ = Scratch{};
    }
    ScratchLease(const ScratchLease&) = delete;
    ScratchLease& operator=(const ScratchLease&) = delete;
    Scratch& operator*() const { return *scratch_; }
    Scratch* operator->() const { return scratch_; }

private:
    void Clear() {
        Scratch& s = *scratch_;
        s.keys.clear();
        s.found.clear();
        s.won.clear();
        s.edgeStart.clear();
        s.edges.clear();
        s.queue.clear();
    }
    std::unique_ptr<Scratch> own_;
    Scratch* scratch_;
};

// The search works on either form of a level's positions. A form numbers the positions it
// is given in the order they first come (Add), hands back each one's moves in BoardSim's
// order (Children), and tells a won one.

// BoardSim's own: any level, positions as text keys.
class GeneralForm {
public:
    using Key = std::string;

    GeneralForm(const BoardSim& sim, bool collectFaults) : sim_(sim), collect_(collectFaults) {}

    std::pair<std::uint32_t, bool> Add(Key key) {
        auto [it, inserted] =
            seen_.emplace(std::move(key), static_cast<std::uint32_t>(keys_.size()));
        if (inserted) keys_.push_back(&it->first);
        return {it->second, inserted};
    }
    std::size_t Size() const { return keys_.size(); }
    const Key& At(std::uint32_t index) const { return *keys_[index]; }
    bool Won(const Key& key) const { return sim_.Won(sim_.FromKey(key)); }
    Key KeyOf(const BoardSim::State& state) const { return sim_.Key(state); }

    // f(child key, move, faults or null) -> false to stop.
    template <class F>
    void Children(std::uint32_t index, F&& f) {
        const BoardSim::State state = sim_.FromKey(*keys_[index]);
        sim_.LegalMoves(state, moves_);
        for (const BoardSim::Move& move : moves_) {
            child_ = state;
            BoardSim::Report* r = nullptr;
            if (collect_) {
                report_ = {};
                r = &report_;
            }
            sim_.Apply(child_, move, r);
            wonChild_ = -1;
            if (!f(sim_.Key(child_), move, r ? &r->faults : nullptr)) return;
        }
    }
    // Whether the child just handed over is won (cheaper than from its key).
    bool ChildWon(const Key&) {
        if (wonChild_ < 0) wonChild_ = sim_.Won(child_) ? 1 : 0;
        return wonChild_ == 1;
    }

private:
    const BoardSim& sim_;
    bool collect_;
    std::unordered_map<std::string, std::uint32_t> seen_;
    std::vector<const std::string*> keys_;
    std::vector<BoardSim::Move> moves_;
    BoardSim::State child_;
    BoardSim::Report report_;
    int wonChild_ = -1;
};

// The packed form: 64-bit positions in a flat open-addressed table, nothing allocated per
// position.
class FastForm {
public:
    using Key = PackedSim::Key;

    FastForm(const PackedSim& packed, Scratch& scratch)
        : packed_(packed),
          slots_(scratch.slots),
          keys_(scratch.keys),
          children_(scratch.children),
          ahead_(scratch.ahead) {
        Grow(1 << 14);
    }

    std::pair<std::uint32_t, bool> Add(Key key) {
        if ((keys_.size() + 1) * 2 > slots_.size()) Grow(slots_.size() * 2);
        for (std::size_t at = Hash(key);; at = (at + 1) & mask_) {
            Slot& slot = slots_[at];
            if (slot.index == NONE) {
                slot = {key, static_cast<std::uint32_t>(keys_.size())};
                keys_.push_back(key);
                return {slot.index, true};
            }
            if (slot.key == key) return {slot.index, false};
        }
    }
    std::size_t Size() const { return keys_.size(); }
    const Key& At(std::uint32_t index) const { return keys_[index]; }
    bool Won(Key key) const { return packed_.Won(key); }
    bool ChildWon(Key key) const { return packed_.Won(key); }
    Key KeyOf(const BoardSim::State& state) const { return *packed_.Pack(state); }

    template <class F>
    void Children(std::uint32_t index, F&& f) {
        // The next position's moves are worked out one step ahead and their slots fetched,
        // so the table's cache misses overlap this position's work instead of stalling it.
        if (aheadIndex_ == index) {
            children_.swap(ahead_);
        } else {
            packed_.Expand(keys_[index], children_);
            Prefetch(children_);
        }
        aheadIndex_ = NONE;
        if (index + 1 < keys_.size()) {
            packed_.Expand(keys_[index + 1], ahead_);
            Prefetch(ahead_);
            aheadIndex_ = index + 1;
        }
        for (const PackedSim::Child& child : children_)
            if (!f(child.key, BoardSim::Move{child.source, child.target}, nullptr)) return;
    }

    const std::vector<Key>& Keys() const { return keys_; }

private:
    // One multiply, the slot from the high bits: positions differ in a few fields, and
    // the product spreads every bit of them into the top.
    std::size_t Hash(Key key) const {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> shift_);
    }
    void Prefetch(const std::vector<PackedSim::Child>& children) {
        if ((keys_.size() + children.size()) * 2 > slots_.size()) Grow(slots_.size() * 2);
        for (const PackedSim::Child& child : children)
            __builtin_prefetch(&slots_[Hash(child.key)]);
    }
    void Grow(std::size_t size) {
        slots_.assign(size, Slot{});
        mask_ = size - 1;
        shift_ = 64 - std::countr_zero(size);
        for (std::uint32_t i = 0; i < keys_.size(); ++i) {
            std::size_t at = Hash(keys_[i]);
            while (slots_[at].index != NONE) at = (at + 1) & mask_;
            slots_[at] = {keys_[i], i};
        }
    }

    const PackedSim& packed_;
    std::vector<Slot>& slots_;
    std::vector<Key>& keys_;
    std::size_t mask_ = 0;
    int shift_ = 64;
    std::vector<PackedSim::Child>& children_;
    std::vector<PackedSim::Child>& ahead_;
    std::uint32_t aheadIndex_ = NONE;
};

// Reverse edges, for walking back from the won positions: per position a slice of
// scratch.inFrom, from scratch.inStart.
void Reverse(Scratch& scratch, std::size_t count) {
    const std::vector<std::uint32_t>& edgeStart = scratch.edgeStart;
    const std::vector<std::uint32_t>& edges = scratch.edges;
    std::vector<std::uint32_t>& start = scratch.inStart;
    start.assign(count + 1, 0);
    for (std::uint32_t to : edges) ++start[to + 1];
    for (std::size_t i = 1; i <= count; ++i) start[i] += start[i - 1];
    scratch.inFrom.resize(edges.size());
    scratch.fill.assign(start.begin(), start.end() - 1);
    for (std::size_t from = 0; from < count; ++from)
        for (std::uint32_t e = edgeStart[from]; e < edgeStart[from + 1]; ++e)
            scratch.inFrom[scratch.fill[edges[e]]++] = static_cast<std::uint32_t>(from);
}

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
    result.openAtStart = sim.Won(from);

    // States are numbered in the order they are found; breadth-first, that order is also
    // the order of their distance from the start, so the first won state found is nearest.
    std::vector<Found>& found = scratch.found;
    // Forward edges, contiguous per state, for the dead-end count of a full exploration.
    std::vector<std::uint32_t>& edgeStart = scratch.edgeStart;
    std::vector<std::uint32_t>& edges = scratch.edges;
    const bool full = !options.stopAtWin;

    auto add = [&](typename Form::Key key, std::uint32_t from, Move move) {
        const auto [index, inserted] = form.Add(std::move(key));
        if (inserted) {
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
        for (std::uint32_t i = index; found[i].parent != NONE; i = found[i].parent)
            moves.push_back({found[i].source, found[i].target});
        std::reverse(moves.begin(), moves.end());
        return moves;
    };

    std::uint32_t firstWin = NONE;
    bool bounded = false;
    std::unordered_set<std::string> faultMessages;
    for (std::size_t i = 0; i < form.Size(); ++i) {
        if (options.cancel != nullptr && options.cancel->load(std::memory_order_relaxed)) {
            result.limitReached = true;
            break;
        }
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
                    if (result.faults.size() >= MAX_FAULTS || !faultMessages.insert(message).second)
                        continue;
                    auto path = pathTo(at);
                    path.push_back(move);
                    result.faults.push_back({message, LevelSolver::Replay(sim, from, path)});
                }
            }
            const auto [index, inserted] = add(key, at, move);
            if (full) edges.push_back(index);
            if (inserted && form.ChildWon(key)) {
                found[index].won = 1;
                if (firstWin == NONE) {
                    firstWin = index;
                    result.statesExplored = form.Size();
                }
            }
            if (firstWin != NONE && !full) return false;
            return form.Size() < options.maxStates;
        });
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
    if (!full || result.limitReached || bounded) return result;

    // Dead ends: walk the edges backwards from every won state; what is never reached cannot
    // be won from.
    const std::size_t count = form.Size();
    edgeStart.push_back(static_cast<std::uint32_t>(edges.size()));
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
    won.push_back(form.Won(start) ? 1 : 0);
    for (std::size_t i = 0; i < form.Size(); ++i) {
        if (options.cancel != nullptr && options.cancel->load(std::memory_order_relaxed))
            return false;
        edgeStart.push_back(static_cast<std::uint32_t>(edges.size()));
        if (won[i]) continue;
        form.Children(static_cast<std::uint32_t>(i),
                      [&](typename Form::Key key, BoardSim::Move, const std::vector<std::string>*) {
                          const auto [index, inserted] = form.Add(key);
                          if (inserted) won.push_back(form.ChildWon(key) ? 1 : 0);
                          edges.push_back(index);
                          return true;
                      });
        if (form.Size() > options.maxStates) return false;
    }
    edgeStart.push_back(static_cast<std::uint32_t>(edges.size()));

    const std::size_t count = form.Size();
    Reverse(scratch, count);
    const std::vector<std::uint32_t>& inStart = scratch.inStart;
    const std::vector<std::uint32_t>& inFrom = scratch.inFrom;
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
            if (moves[before] >= 0) continue;
            moves[before] = moves[to] + 1;
            queue.push_back(before);
        }
    }
    return true;
}

}  // namespace

int LevelSolver::WinDistances::MovesToWin(const std::string& key) const {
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
    if (it == packedKeys.end() || *it != *key) return -2;
    return packedMoves[static_cast<std::size_t>(it - packedKeys.begin())];
}

std::size_t LevelSolver::WinDistances::Bytes() const {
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
        if (!Distances(form, *scratch, packed->Start(), options, moves)) return {};
        // Kept sorted, for a lookup by halving: no table around it.
        const std::vector<std::uint64_t>& keys = form.Keys();
        std::vector<std::uint32_t> order(keys.size());
        for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
        std::sort(order.begin(), order.end(),
                  [&](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
        out.packedKeys.reserve(keys.size());
        out.packedMoves.reserve(keys.size());
        for (std::uint32_t i : order) {
            out.packedKeys.push_back(keys[i]);
            out.packedMoves.push_back(static_cast<std::int16_t>(std::min(moves[i], 32767)));
        }
        out.packed = std::move(packed);
        out.complete = true;
        return out;
    }
    ScratchLease scratch;
    GeneralForm form(sim, false);
    if (!Distances(form, *scratch, sim.Key(sim.Start()), options, moves)) return {};
    for (std::uint32_t i = 0; i < form.Size(); ++i) out.index.emplace(form.At(i), i);
    out.moves = std::move(moves);
    out.complete = true;
    return out;
}
