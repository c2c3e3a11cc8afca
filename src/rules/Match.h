#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "level/LevelModel.h"
#include "rules/BoardSim.h"

// One level being played: the level, the state on the board and the history of states with
// a cursor, over the rules the solver uses. It is the one owner of the board's state; the
// scene draws it and animates the report of every move.
//
// Tiles are named by their index in build order (row by row, left to right), which is also
// the order the scene builds its tile objects in.
class Match {
public:
    // A tile that changed square in a move.
    struct Slide {
        int tile = -1;
        Vec2 from;
        Vec2 to;
    };

    // A trigger that fired, with what it now is and where its blocks went.
    struct Firing {
        int movable = -1;
        int tile = -1;        // the tile carrying the trigger, -1 when none was built for it
        bool active = false;  // true: its blocks now stand slid out
        std::vector<Vec2> directions;  // each block's slide, as a screen-axis vector
    };

    // What a move did, in the order it happened: the piece steps over, the triggers fire
    // (the target's first, then the source's), then every block slides at once.
    struct Report {
        BoardSim::Move move;
        char piece = 0;
        Vec2 from;  // the squares of the source and target tiles
        Vec2 to;
        std::vector<Firing> fired;
        std::vector<Slide> slid;          // in tile order
        std::vector<std::string> faults;  // level-data faults the move ran into
        bool Slid() const { return !fired.empty(); }
    };

    // Why a move would or would not be played: the piece's rule, and whether every square
    // of its path after the source holds a tile without a piece.
    struct Verdict {
        bool rule = false;
        bool path = false;
        int steps = 0;  // the squares that must be free
        bool Legal() const { return rule && path; }
    };

    // Throws as BoardSim does for a level it cannot hold.
    explicit Match(LevelModel level);

    const LevelModel& Level() const { return level_; }
    const BoardSim& Sim() const { return sim_; }
    const BoardSim::State& Current() const { return history_[cursor_]; }
    // The cursor: 0 at the start, one more per move on the board.
    int Turn() const { return static_cast<int>(cursor_); }
    // The index of the last recorded state.
    int Last() const { return static_cast<int>(history_.size()) - 1; }
    const BoardSim::State& StateAt(int index) const { return history_.at(static_cast<size_t>(index)); }

    int TileCount() const { return static_cast<int>(sim_.Tiles().size()); }
    int TileAt(Vec2 square) const { return sim_.TileAt(Current(), square); }
    Vec2 SquareOf(int tile) const;
    // The code of the piece on a tile, 0 for none.
    char PieceOn(int tile) const;
    bool IsGoal(int tile) const;
    // The movable a tile carries, -1 for none.
    int MovableOf(int tile) const;
    bool TriggerActive(int movable) const;
    // Whether each square of `path` is a tile with no piece on it.
    bool PathFree(const std::vector<Vec2>& path) const;
    // Whether a piece stands on any square of `path`.
    bool PieceInPath(const std::vector<Vec2>& path) const;

    std::vector<BoardSim::Move> LegalMoves() const;
    Verdict Judge(int source, int target) const;
    bool IsLegal(int source, int target) const;

    // Plays a legal move: a new state after the cursor, dropping any states ahead of it.
    // An illegal move changes nothing and reports nothing.
    std::optional<Report> Play(BoardSim::Move move);
    // The cursor steps back or on; false at either end.
    bool Undo();
    bool Redo();
    bool CanUndo() const { return cursor_ > 0; }
    bool CanRedo() const { return cursor_ + 1 < history_.size(); }
    // Back to the starting state with a fresh history.
    void Restart();

    // The king can walk to the goal over free tiles. Never at the start: a level is not won
    // without a move.
    bool Won() const;
    // The king's route (his square first, the goal last) when won, else empty.
    std::vector<Vec2> Route() const;
    Vec2 KingSquare() const;
    Vec2 GoalSquare() const;

private:
    LevelModel level_;
    BoardSim sim_;
    std::vector<BoardSim::State> history_;
    size_t cursor_ = 0;
};
