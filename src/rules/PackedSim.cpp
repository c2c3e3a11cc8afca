/*
 * Packs a whole board state into one 64-bit key and expands keys into their successors by table
 * lookup, for a fast search. Prepare does the slow work once: it groups like pieces, finds the
 * tile layouts the triggers can produce, and lists the moves possible in each. A key holds the
 * layout index in its low bits, then the tile indexes of each group in ascending order. Expand and
 * Won work on keys and bit masks alone, while Pack and Unpack translate to and from BoardSim
 * states. A level that does not fit the tables gets no PackedSim.
 */
#include "rules/PackedSim.h"

#include <algorithm>
#include <bit>
#include <string_view>
#include <unordered_map>

#include "level/PieceType.h"
#include "rules/PieceMovementService.h"
#include "rules/PiecePathService.h"

namespace {

// Beyond these the tables outgrow what a fast search gains; BoardSim takes such levels.
constexpr int MAX_TILES = 64;
// Checked each time a trigger result is added, so the search for layouts stops early on a level
// with too many combinations.
constexpr std::size_t MAX_LAYOUTS = 1024;
// Counts the moves of all layouts together, since they share one array.
constexpr std::size_t MAX_MOVES = 4'000'000;

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Going through uint32 keeps a negative coordinate within its own half; sign extension of y would
// otherwise overwrite the x half and make different squares collide.
std::uint64_t SquareId(int x, int y) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) |
           static_cast<std::uint32_t>(y);
}

// The width needed to tell that many indexes apart: 5 values need 3 bits (0 to 4), 64 need 6, and
// a single value needs none.
int BitsFor(std::size_t values) {
    return values <= 1 ? 0 : std::bit_width(values - 1);
}

}  // namespace

// Null means either that the level does not fit or that the build was cancelled; a caller who must
// know which has to look at its own flag.
std::unique_ptr<PackedSim> PackedSim::Build(const BoardSim& sim,
                                            const std::atomic<bool>* cancel) {
    std::unique_ptr<PackedSim> packed(new PackedSim(sim));
    if (!packed->Prepare(cancel)) return nullptr;
    return packed;
}

// The steps depend on each other: groups and triggers first, then the layouts they lead to, then
// the key widths that follow from the number of layouts, then the moves per layout, and the start
// key last. False at any step leaves the object half filled, and Build discards it.
bool PackedSim::Prepare(const std::atomic<bool>* cancel) {
    const auto cancelled = [cancel] {
        // Relaxed order is enough, because the flag only asks for a stop and no other data is read
        // on the strength of it.
        return cancel != nullptr && cancel->load(std::memory_order_relaxed);
    };
    const BoardSim& sim = *sim_;
    const auto& tiles = sim.Tiles();
    tileCount_ = static_cast<int>(tiles.size());
    if (tileCount_ == 0 || tileCount_ > MAX_TILES) return false;
    // At least one bit, so that a board with a single tile still has a field for its piece.
    tileBits_ = std::max(1, BitsFor(tiles.size()));

    // Pieces of one code are alike: a group per code, in the order the tiles first show them.
    std::vector<int> groupOfTile(tiles.size(), -1);
    int pieces = 0;
    for (int t = 0; t < tileCount_; ++t) {
        const char code = sim.Start().tiles[static_cast<size_t>(t)].piece;
        if (code == 0) continue;
        ++pieces;
        auto it = std::find_if(groups_.begin(), groups_.end(),
                               [&](const Group& g) { return g.code == code; });
        if (it == groups_.end()) {
            groups_.push_back({code, 0});
            it = groups_.end() - 1;
        }
        ++it->count;
        groupOfTile[static_cast<size_t>(t)] = static_cast<int>(it - groups_.begin());
        if (code == PieceType::King[0]) kingGroup_ = static_cast<int>(it - groups_.begin());
    }
    for (int t = 0; t < tileCount_ && goal_ < 0; ++t)
        if (tiles[static_cast<size_t>(t)].goal) goal_ = t;

    for (const auto& tile : tiles) {
        movableOf_.push_back(tile.movable);
        if (tile.movable >= 0) attached_.push_back(tile.movable);
    }
    const int attachedCount = static_cast<int>(attached_.size());
    // Renumbers the triggers that sit on tiles as 0, 1, 2 and so on, which keeps the next_ table
    // small. From here movableOf_ holds these small numbers, while attached_ maps them back to the
    // numbers BoardSim knows.
    std::vector<int> attachedIndex(sim.Triggers().size(), -1);
    for (int a = 0; a < attachedCount; ++a)
        attachedIndex[static_cast<size_t>(attached_[static_cast<size_t>(a)])] = a;
    for (int& m : movableOf_)
        if (m >= 0) m = attachedIndex[static_cast<size_t>(m)];
    int shift = 0;  // past the layout bits, added once their width is known
    for (Group& g : groups_) {
        std::vector<std::uint8_t> fires;
        for (int m : attached_) fires.push_back(sim.Fires(m, g.code) ? 1 : 0);
        for (int t = 0; t < tileCount_; ++t) {
            const int m = movableOf_[static_cast<size_t>(t)];
            // firesOn has a bit for each tile whose trigger this group sets off, so Expand can
            // test a source or target with one shift.
            if (m >= 0 && fires[static_cast<size_t>(m)]) g.firesOn |= std::uint64_t{1} << t;
        }
        fires_.push_back(std::move(fires));
        g.shift = shift;
        shift += g.count * tileBits_;
    }

    // Every layout the triggers can make: one trigger, or two when a piece leaves one for
    // another, from every layout found. A pair only when some piece fires both.
    BoardSim::State start = sim.Start();
    // Pieces are wiped so that a layout describes the tiles alone; states that differ only in
    // where the pieces stand then share one layout.
    for (auto& cell : start.tiles) cell.piece = 0;
    // The starting layout gets index 0.
    if (AddLayout(start) < 0) return false;
    const auto firesAny = [&](int a, int b) {
        for (size_t g = 0; g < groups_.size(); ++g)
            if (groups_[g].code != PieceType::King[0] && fires_[g][static_cast<size_t>(a)] &&
                fires_[g][static_cast<size_t>(b)])
                return true;
        return false;
    };
    const size_t pairs = static_cast<size_t>(attachedCount) * static_cast<size_t>(attachedCount);
    // layouts_ grows inside this loop, and the loop ends once no firing gives a new layout. That
    // is also why the state below is a copy: adding a layout may reallocate the vector and would
    // leave a reference dangling.
    for (size_t l = 0; l < layouts_.size(); ++l) {
        if (cancelled()) return false;
        // Each layout owns a block of pairs entries. With two triggers a block has 4, so in layout
        // 1 the pair (0, 1) sits at 4 + 0 + 1 = 5 and (1, 0) at 4 + 2 + 0 = 6. Pairs that no piece
        // can fire stay -1.
        next_.resize((l + 1) * pairs, -1);
        for (int a = 0; a < attachedCount; ++a) {
            for (int b = 0; b < attachedCount; ++b) {
                if (b < a || !firesAny(a, b)) continue;
                BoardSim::State state = layouts_[l].tiles;
                // Equal numbers stand for a single trigger, so the diagonal of the table holds the
                // one-trigger results and only one entry is fired.
                const int fired[2] = {attached_[static_cast<size_t>(a)],
                                      attached_[static_cast<size_t>(b)]};
                BoardSim::Report report;
                sim.FireMovables(state, fired, a == b ? 1 : 2, &report);
                // A table entry has no room for a fault, so a level that can run into one is
                // refused here.
                if (!report.faults.empty()) return false;
                const int next = AddLayout(state);
                if (next < 0 || layouts_.size() > MAX_LAYOUTS) return false;
                next_[l * pairs + static_cast<size_t>(a * attachedCount + b)] = next;
                next_[l * pairs + static_cast<size_t>(b * attachedCount + a)] = next;
            }
        }
    }

    layoutBits_ = BitsFor(layouts_.size());
    // The whole state must fit one key. With 25 tiles (5 bits), 6 pieces and 8 layouts (3 bits) it
    // takes 3 + 30 = 33 bits; with 64 tiles (6 bits), 10 pieces take 60 and leave room for 16
    // layouts.
    if (layoutBits_ + pieces * tileBits_ > 64) return false;
    for (Group& g : groups_) {
        g.shift += layoutBits_;
        const int width = g.count * tileBits_;
        // Shifting a 64-bit value by 64 is undefined, so a group that fills the whole key gets its
        // mask written out. Otherwise two pieces of 5 bits give ten ones, moved up to the group's
        // place.
        g.fieldMask = (width >= 64 ? ~Key{0} : (Key{1} << width) - 1) << g.shift;
    }
    for (size_t l = 0; l < layouts_.size(); ++l)
        if (cancelled() || !BuildMoves(static_cast<int>(l))) return false;

    const auto key = Pack(sim.Start());
    if (!key) return false;
    start_ = *key;
    return true;
}

// Returns the index of an equal layout if there is one, which is what lets the search for layouts
// end. A new one gets its neighbour masks; -1 means two tiles share a square, which the square
// lookup cannot represent.
int PackedSim::AddLayout(const BoardSim::State& tiles) {
    for (size_t l = 0; l < layouts_.size(); ++l)
        if (layouts_[l].tiles == tiles) return static_cast<int>(l);
    Layout layout;
    layout.tiles = tiles;
    std::unordered_map<std::uint64_t, int> at;
    for (int t = 0; t < tileCount_; ++t) {
        const auto& c = tiles.tiles[static_cast<size_t>(t)];
        if (!at.emplace(SquareId(c.x, c.y), t).second) return -1;  // two tiles on one square
    }
    const int width = sim_->Width(), height = sim_->Height();
    layout.neighbors.assign(static_cast<size_t>(tileCount_), 0);
    for (int t = 0; t < tileCount_; ++t) {
        const auto& c = tiles.tiles[static_cast<size_t>(t)];
        // A tile pushed off the board stays in the layout but gets no inBoard bit, so the king
        // cannot walk over it. The piece moves in BuildMoves do not look at this bit.
        if (c.x < 0 || c.x >= width || c.y < 0 || c.y >= height) continue;
        layout.inBoard |= std::uint64_t{1} << t;
    }
    for (int t = 0; t < tileCount_; ++t) {
        if (!((layout.inBoard >> t) & 1u)) continue;
        const auto& c = tiles.tiles[static_cast<size_t>(t)];
        // All eight surrounding squares count, so the king's walk may go diagonally.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                if (dx == 0 && dy == 0) continue;
                const auto it = at.find(SquareId(c.x + dx, c.y + dy));
                if (it != at.end() && ((layout.inBoard >> it->second) & 1u))
                    layout.neighbors[static_cast<size_t>(t)] |= std::uint64_t{1} << it->second;
            }
    }
    layouts_.push_back(std::move(layout));
    return static_cast<int>(layouts_.size() - 1);
}

// Lists the moves of one layout, by group, then source, then target. Whether other pieces block a
// move depends on the key, so it is left as the needFree mask for Expand to test. Runs once per
// layout, after the last one is added, because it appends to movesStart and holds a reference into
// layouts_.
bool PackedSim::BuildMoves(int index) {
    Layout& layout = layouts_[static_cast<size_t>(index)];
    const auto& cells = layout.tiles.tiles;
    std::unordered_map<std::uint64_t, int> at;
    for (int t = 0; t < tileCount_; ++t)
        at.emplace(SquareId(cells[static_cast<size_t>(t)].x, cells[static_cast<size_t>(t)].y), t);
    const auto& rules = PieceMovementService::Instance().rules;
    std::vector<Vec2> path;
    for (size_t g = 0; g < groups_.size(); ++g) {
        const char code = groups_[g].code;
        const char lower = Lower(code);
        const auto rule = rules.find(std::string_view(&lower, 1));
        // The king's tile drops clicks (exactly "k"); a code without a rule never moves.
        const bool moves = code != PieceType::King[0] && rule != rules.end();
        for (int s = 0; s < tileCount_; ++s) {
            // Written even for a piece that cannot move, so that slot g * tileCount_ + s stays
            // valid; such a source simply gets an empty range.
            layout.movesStart.push_back(static_cast<std::uint32_t>(moves_.size()));
            if (!moves) continue;
            const Vec2 from = BoardSim::SquareOf(cells[static_cast<size_t>(s)]);
            for (int t = 0; t < tileCount_; ++t) {
                // No piece may land on the goal tile, so it never appears as a target.
                if (t == s || sim_->Tiles()[static_cast<size_t>(t)].goal) continue;
                const Vec2 to = BoardSim::SquareOf(cells[static_cast<size_t>(t)]);
                if (!rule->second(from, to)) continue;
                // The squares after the source, each a tile that must be free.
                PiecePathService::BuildPath(std::string_view(&lower, 1), from, to, path);
                std::uint64_t needFree = 0;
                bool onTiles = true;
                for (const Vec2& p : path) {
                    if (p == from) continue;
                    const auto it = at.find(SquareId(static_cast<int>(p.x), static_cast<int>(p.y)));
                    // The cast to int drops fractions, so a path point at 2.5 would pass for
                    // square 2; converting back and comparing rejects it.
                    if (it == at.end() || static_cast<float>(static_cast<int>(p.x)) != p.x ||
                        static_cast<float>(static_cast<int>(p.y)) != p.y) {
                        onTiles = false;
                        break;
                    }
                    needFree |= std::uint64_t{1} << it->second;
                }
                if (onTiles) moves_.push_back({needFree, static_cast<std::uint8_t>(t)});
            }
            if (moves_.size() > MAX_MOVES) return false;
        }
    }
    // Closing entry: the range of a slot ends where the next begins, and the last slot needs a
    // next one too.
    layout.movesStart.push_back(static_cast<std::uint32_t>(moves_.size()));
    return true;
}

// Replaces the contents of out with one child per legal move, each with its key, source and
// target. The key must come from this object, since its fields are used as indexes without a
// check.
void PackedSim::Expand(Key key, std::vector<Child>& out) const {
    out.clear();
    const Key layoutMask = (Key{1} << layoutBits_) - 1;
    const Key tileMask = (Key{1} << tileBits_) - 1;
    const int layoutIndex = static_cast<int>(key & layoutMask);
    const Layout& layout = layouts_[static_cast<size_t>(layoutIndex)];

    // Which group each occupied tile belongs to, and where each group sits in the key.
    std::uint8_t groupOf[MAX_TILES];
    // groupOf is left uninitialised on purpose: it is read only for tiles whose occupied bit was
    // set in the same step.
    std::uint64_t occupied = 0;
    int shift = layoutBits_;
    for (size_t g = 0; g < groups_.size(); ++g) {
        for (int i = 0; i < groups_[g].count; ++i, shift += tileBits_) {
            const int t = static_cast<int>((key >> shift) & tileMask);
            occupied |= std::uint64_t{1} << t;
            groupOf[t] = static_cast<std::uint8_t>(g);
        }
    }
    const size_t attachedCount = attached_.size();
    const size_t pairs = attachedCount * attachedCount;

    // Sources in tile order, then targets in tile order: BoardSim's order.
    for (std::uint64_t sources = occupied; sources != 0; sources &= sources - 1) {
        const int s = std::countr_zero(sources);
        const int g = groupOf[s];
        const size_t slot =
            static_cast<size_t>(g) * static_cast<size_t>(tileCount_) + static_cast<size_t>(s);
        const std::uint32_t begin = layout.movesStart[slot];
        const std::uint32_t end = layout.movesStart[slot + 1];
        if (begin == end) continue;

        // The key without this group's field, and the group's other tiles.
        const Group& group = groups_[static_cast<size_t>(g)];
        const Key rest = key & ~group.fieldMask & ~layoutMask;
        std::uint8_t others[MAX_TILES];
        int otherCount = 0;
        for (int i = 0; i < group.count; ++i) {
            const int t = static_cast<int>((key >> (group.shift + i * tileBits_)) & tileMask);
            // The tiles come out of the key in ascending order, so others is sorted, which the
            // merge below needs.
            if (t != s) others[otherCount++] = static_cast<std::uint8_t>(t);
        }

        const bool sourceFires = (group.firesOn >> s) & 1u;
        for (std::uint32_t m = begin; m < end; ++m) {
            const Reach& reach = moves_[m];
            // One test covers the squares passed and the square landed on.
            if (reach.needFree & occupied) continue;
            const int t = reach.target;

            int next = layoutIndex;
            const bool targetFires = (group.firesOn >> t) & 1u;
            if (targetFires || sourceFires) {
                const int targetMovable = movableOf_[static_cast<size_t>(t)];
                const int sourceMovable = movableOf_[static_cast<size_t>(s)];
                // When only one trigger fires, a and b both become that trigger and the lookup
                // hits the diagonal; when both fire, they are target and source.
                const int a = targetFires ? targetMovable : sourceMovable;
                const int b = sourceFires ? sourceMovable : targetMovable;
                next = next_[static_cast<size_t>(layoutIndex) * pairs +
                             static_cast<size_t>(a) * attachedCount + static_cast<size_t>(b)];
            }

            // The group's tiles, still sorted, with the target in place of the source.
            Key field = static_cast<Key>(t);
            // Sorting makes like pieces interchangeable: one position has one key, whichever piece
            // went where. With 3-bit tiles 1 and 4, moving 4 to 0 leaves others as {1}; 0 goes in
            // first, then 1, giving 0 | 1 << 3 = 8.
            if (otherCount > 0) {
                field = 0;
                bool targetIn = false;
                for (int placed = 0, i = 0; placed < group.count; ++placed) {
                    int tile;
                    if (!targetIn && (i >= otherCount || t < others[i])) {
                        tile = t;
                        targetIn = true;
                    } else {
                        tile = others[i++];
                    }
                    field |= static_cast<Key>(tile) << (placed * tileBits_);
                }
            }
            out.push_back({rest | (field << group.shift) | static_cast<Key>(next),
                           static_cast<std::uint8_t>(s), static_cast<std::uint8_t>(t)});
        }
    }
}

// Floods outward from the king over free tiles of the board and looks for the goal. False if the
// level has no king or no goal, or if either stands off the board in this layout.
bool PackedSim::Won(Key key) const {
    if (kingGroup_ < 0 || goal_ < 0) return false;
    const Key tileMask = (Key{1} << tileBits_) - 1;
    const Layout& layout = layouts_[static_cast<size_t>(key & ((Key{1} << layoutBits_) - 1))];
    std::uint64_t occupied = 0;
    int king = MAX_TILES;
    int shift = layoutBits_;
    for (size_t g = 0; g < groups_.size(); ++g) {
        for (int i = 0; i < groups_[g].count; ++i, shift += tileBits_) {
            const int t = static_cast<int>((key >> shift) & tileMask);
            occupied |= std::uint64_t{1} << t;
            // With several kings the one on the lowest tile index counts.
            if (static_cast<int>(g) == kingGroup_) king = std::min(king, t);
        }
    }
    const std::uint64_t goal = std::uint64_t{1} << goal_;
    if (!((layout.inBoard >> king) & 1u) || !(layout.inBoard & goal)) return false;
    // Reachability alone decides a win; the route the king walks is the route search's.
    const std::uint64_t walkable = layout.inBoard & ~occupied;
    // Most positions are not won, and most of those have the goal shut in: no need to
    // flood the king's whole region to see that.
    if ((layout.neighbors[static_cast<size_t>(goal_)] & walkable) == 0 &&
        !((layout.neighbors[static_cast<size_t>(goal_)] >> king) & 1u))
        return false;
    // The king's own tile is occupied and so not walkable, which is why the flood starts from his
    // neighbours.
    std::uint64_t reached = layout.neighbors[static_cast<size_t>(king)] & walkable;
    if (reached == 0) return false;
    std::uint64_t frontier = reached;
    while (frontier != 0) {
        if (reached & goal) return true;
        const int t = std::countr_zero(frontier);
        frontier &= frontier - 1;
        // Leaving out tiles already reached puts each tile in the frontier at most once, so the
        // loop ends.
        const std::uint64_t fresh = layout.neighbors[static_cast<size_t>(t)] & walkable & ~reached;
        reached |= fresh;
        frontier |= fresh;
    }
    return (reached & goal) != 0;
}

// Gives no key for a state this object cannot express: another number of tiles, a layout the
// triggers do not produce, or a different set of pieces. Tiles are visited in ascending order,
// which yields the sorted fields that Expand keeps up.
std::optional<PackedSim::Key> PackedSim::Pack(const BoardSim::State& state) const {
    if (state.tiles.size() != static_cast<size_t>(tileCount_)) return std::nullopt;
    BoardSim::State bare = state;
    for (auto& cell : bare.tiles) cell.piece = 0;
    int layout = -1;
    for (size_t l = 0; l < layouts_.size() && layout < 0; ++l)
        if (layouts_[l].tiles == bare) layout = static_cast<int>(l);
    if (layout < 0) return std::nullopt;

    Key key = static_cast<Key>(layout);
    int shift = layoutBits_;
    for (const Group& g : groups_) {
        int found = 0;
        for (int t = 0; t < tileCount_; ++t) {
            if (state.tiles[static_cast<size_t>(t)].piece != g.code) continue;
            // Stops before a surplus piece is written into the bits of the next group.
            if (++found > g.count) return std::nullopt;
            key |= static_cast<Key>(t) << shift;
            shift += tileBits_;
        }
        if (found != g.count) return std::nullopt;
    }
    // Every piece must belong to a group.
    int pieces = 0;
    for (const auto& cell : state.tiles) pieces += cell.piece != 0;
    int expected = 0;
    for (const Group& g : groups_) expected += g.count;
    if (pieces != expected) return std::nullopt;
    return key;
}

// The reverse of Pack: the layout supplies the tiles without pieces, and each field of the key
// puts one piece back.
BoardSim::State PackedSim::Unpack(Key key) const {
    const Key tileMask = (Key{1} << tileBits_) - 1;
    BoardSim::State state =
        layouts_[static_cast<size_t>(key & ((Key{1} << layoutBits_) - 1))].tiles;
    int shift = layoutBits_;
    for (const Group& g : groups_)
        for (int i = 0; i < g.count; ++i, shift += tileBits_)
            state.tiles[static_cast<size_t>((key >> shift) & tileMask)].piece = g.code;
    return state;
}
