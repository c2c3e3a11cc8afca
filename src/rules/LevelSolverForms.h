#pragma once

// What the level solver's search walks: the arrays a thread keeps from one search to the
// next, and the two forms of a level's positions. A form numbers the positions it is
// given in the order they first come (Add), hands back each one's moves in BoardSim's
// order (Children), and tells a won one. Only the solver includes this.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "rules/BoardSim.h"
#include "rules/PackedSim.h"

namespace solver {

constexpr std::uint32_t NONE = 0xFFFFFFFFu;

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
// This thread's scratch for the length of one search (a fresh one if a search is already
// using it).
class ScratchLease {
public:
    ScratchLease();
    ~ScratchLease();
    ScratchLease(const ScratchLease&) = delete;
    ScratchLease& operator=(const ScratchLease&) = delete;
    Scratch& operator*() const { return *scratch_; }
    Scratch* operator->() const { return scratch_; }

private:
    void Clear();
    std::unique_ptr<Scratch> own_;
    Scratch* scratch_;
};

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
void Reverse(Scratch& scratch, std::size_t count);

}  // namespace solver
