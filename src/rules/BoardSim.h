#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "level/LevelModel.h"
#include "level/PieceType.h"
#include "rules/PieceMovementService.h"

class PathFindingService;

// The turns of one level without any scene: which moves the player can make, what a move
// does to the tiles and triggers, and whether the king can then reach the goal. The level
// tool searches with it; the move rules, paths and route search are the game's own.
//
// Tiles are kept in build order (row by row, left to right), as the board controller keeps
// them, because "the first tile on a square" decides lookups the same way there.
class BoardSim {
public:
    // What never changes while a level is played: one entry per tile.
    struct TileInfo {
        Vec2 start;  // the square it is built on
        bool goal = false;
        int movable = -1;  // index into the level's movables of its trigger, -1 for none
    };

    struct Block {
        int vx = 0;  // the outward slide vector in screen orientation (y up)
        int vy = 0;
        std::vector<Vec2> squares;  // the tiles' squares before the first slide
    };

    struct Trigger {
        PieceType::PieceList kind = PieceType::PieceList::Any;
        Vec2 square;
        std::vector<Block> blocks;
        bool attached = false;  // false when no tile was built on its square
    };

    // One tile as it stands: its square and the piece code on it (0 for none).
    struct Cell {
        int x = 0;
        int y = 0;
        char piece = 0;
        bool operator==(const Cell&) const = default;
    };

    struct State {
        std::vector<Cell> tiles;   // parallel to Tiles()
        std::uint64_t active = 0;  // bit i: movable i stands slid out
        bool operator==(const State&) const = default;
    };

    // A move names tiles, not squares: the squares change when blocks slide.
    struct Move {
        int source = -1;
        int target = -1;
        bool operator==(const Move&) const = default;
    };

    // What a move did, for tests and for the level checks.
    struct Report {
        std::vector<int> fired;           // movables fired, in firing order
        std::vector<int> slidTiles;       // tiles that changed square
        std::vector<std::string> faults;  // level-data faults the move ran into
    };

    // Builds the starting state as the board controller would. A layout whose rows differ in
    // length throws (as the game's parser does); so does a level with more than 64 movables,
    // which the state's trigger bits cannot hold.
    explicit BoardSim(const LevelModel& level);
    ~BoardSim();
    BoardSim(BoardSim&&) noexcept;
    BoardSim& operator=(BoardSim&&) noexcept;

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<TileInfo>& Tiles() const { return tiles_; }
    const std::vector<Trigger>& Triggers() const { return triggers_; }
    const State& Start() const { return start_; }

    // Every move the player can make: a piece other than the king to a tile other than the
    // goal, allowed by its rule, every square of its path after the source a free tile.
    // In tile order of the piece, then of the target.
    void LegalMoves(const State& state, std::vector<Move>& out) const;
    bool IsLegal(const State& state, Move move) const;

    // Plays a legal move: the piece steps over, the target's trigger fires for it, then the
    // source's; every block then slides at once, carrying the pieces on its tiles.
    void Apply(State& state, Move move, Report* report = nullptr) const;

    // Whether a trigger of kind `kind` fires for a piece of code `code` (Any: for every one).
    static bool KindFires(PieceType::PieceList kind, const std::string& code) {
        return kind == PieceType::PieceList::Any ||
               (!code.empty() && kind == PieceType::GetName(code));
    }
    // Whether movable `movable` (-1: none) fires for a piece of code `piece`.
    bool Fires(int movable, char piece) const;
    // The firing half of a move: flips each of `fired` in order and slides all their blocks
    // at once, every tile looked up before any has moved. Pieces ride on their tiles.
    void FireMovables(State& state, const int* fired, int count, Report* report = nullptr) const;

    // Whether the king can walk to the goal over free tiles; false without a king or goal.
    bool Won(const State& state) const;
    // The king's route when it exists (king's square first), else empty.
    std::vector<Vec2> Route(const State& state) const;

    // The first tile standing on `square`, or -1.
    int TileAt(const State& state, Vec2 square) const;
    static Vec2 SquareOf(const Cell& cell) {
        return {static_cast<float>(cell.x), static_cast<float>(cell.y)};
    }

    // A compact, canonical text of a state (equal states, equal keys) and its reverse.
    std::string Key(const State& state) const;
    State FromKey(const std::string& key) const;

private:
    struct Slide {
        int tile;
        int vx;
        int vy;
        int movable;
    };
    void QueueSlides(const State& state, int movable, std::vector<Slide>& slides,
                     Report* report) const;
    bool FindKingAndGoal(const State& state, Vec2& king, Vec2& goal) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<TileInfo> tiles_;
    std::vector<Trigger> triggers_;
    State start_;
    std::array<PieceType::PieceList, 256> kindOf_{};
    std::array<PieceMovementService::Rule, 256> ruleOf_{};
    std::unique_ptr<PathFindingService> paths_;  // the route search keeps its buffers here
};
