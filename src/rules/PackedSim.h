#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "rules/BoardSim.h"

// The turns of one level in a form made for searching: a position is one 64-bit number
// (which tiles hold which pieces, and which layout of slid tiles with which triggers out),
// and every move of every piece is looked up in tables built once from the game's own move
// rules and paths. It answers exactly as BoardSim does, move for move and in the same order.
//
// Not every level fits: at most 64 tiles, every layout of slid tiles the triggers can make
// free of faults (no block square without a tile, no tile sliding twice, no two tiles on
// one square), and the pieces and layouts packed in 64 bits. Build says when it does not;
// BoardSim then answers on its own.
class PackedSim {
public:
    using Key = std::uint64_t;

    // One move and the position it leads to, in BoardSim's move order.
    struct Child {
        Key key;
        std::uint8_t source;  // tile indices, as in BoardSim::Move
        std::uint8_t target;
    };

    // None also when `cancel` is set while the tables are built (a large level takes a
    // while).
    static std::unique_ptr<PackedSim> Build(const BoardSim& sim,
                                            const std::atomic<bool>* cancel = nullptr);

    const BoardSim& Sim() const { return *sim_; }
    Key Start() const { return start_; }

    // Every legal move from `key` and where it leads, appended to `out` (cleared first).
    void Expand(Key key, std::vector<Child>& out) const;
    // Whether the king can walk to the goal over free tiles.
    bool Won(Key key) const;

    // A position of the general form in this one; none for a layout the triggers never make
    // or pieces that differ from the level's.
    std::optional<Key> Pack(const BoardSim::State& state) const;
    BoardSim::State Unpack(Key key) const;

private:
    explicit PackedSim(const BoardSim& sim) : sim_(&sim) {}
    bool Prepare(const std::atomic<bool>* cancel);
    int AddLayout(const BoardSim::State& tiles);  // -1 when the layout is at fault
    bool BuildMoves(int layout);

    // One placement of the tiles, with the triggers standing out as they do there.
    struct Layout {
        BoardSim::State tiles;                  // squares and trigger bits; no pieces
        std::vector<std::uint64_t> neighbors;   // per tile: 8-neighbour tiles inside the board
        std::uint64_t inBoard = 0;              // tiles inside the width x height rectangle
        std::vector<std::uint32_t> movesStart;  // per (group, tile): slice of moves_
    };
    // A move of a piece of one group from a tile: its target, and the tiles that must be free.
    struct Reach {
        std::uint64_t needFree;
        std::uint8_t target;
    };

    struct Group {
        char code;
        int count;
        int shift = 0;              // where its sorted tiles start in a key
        Key fieldMask = 0;          // their bits
        std::uint64_t firesOn = 0;  // tiles whose trigger fires for this code
    };

    const BoardSim* sim_;
    int tileCount_ = 0;
    int tileBits_ = 1;
    int layoutBits_ = 0;
    int goal_ = -1;
    int kingGroup_ = -1;  // the group of exactly "k", -1 for none
    std::vector<Group> groups_;
    std::vector<int> movableOf_;                    // per tile
    std::vector<int> attached_;                     // movables a tile carries
    std::vector<std::vector<std::uint8_t>> fires_;  // per group, per movable
    std::vector<Layout> layouts_;
    std::vector<Reach> moves_;
    // Layout after firing: [layout][a][b] with b == a for a single firing, indices into
    // attached_; the target's trigger is a.
    std::vector<std::int32_t> next_;
    Key start_ = 0;
};
