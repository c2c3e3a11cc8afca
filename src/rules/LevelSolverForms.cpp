#include "rules/LevelSolverForms.h"

namespace solver {

constexpr std::size_t KEEP_BYTES = 32u << 20;

// This thread's scratch for the length of one search (a fresh one if a search is already
// using it).
ScratchLease::ScratchLease() {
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

ScratchLease::~ScratchLease() {
    scratch_->inUse = false;
    if (scratch_->Bytes() > KEEP_BYTES) *scratch_ = Scratch{};
}

void ScratchLease::Clear() {
    Scratch& s = *scratch_;
    s.keys.clear();
    s.found.clear();
    s.won.clear();
    s.edgeStart.clear();
    s.edges.clear();
    s.queue.clear();
}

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

}  // namespace solver
