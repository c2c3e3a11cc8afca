#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "level/LevelModel.h"
#include "level/MovableDirection.h"
#include "level/PieceType.h"

// A square of the editor's board: whole numbers, column x of row y.
struct EditSquare {
    int x = 0;
    int y = 0;
    bool operator==(const EditSquare&) const = default;
};

// One block of tiles a trigger slides.
struct EditBlock {
    MovableDirection direction = MovableDirection::Right;
    int steps = 1;
    std::vector<EditSquare> tiles;  // in the order they were added
    bool operator==(const EditBlock&) const = default;
};

struct EditTrigger {
    EditSquare at;
    PieceType::PieceList kind = PieceType::PieceList::Any;
    std::vector<EditBlock> blocks;
    bool operator==(const EditTrigger&) const = default;
};

// An edit the level cannot take (a square off the board, a trigger on a hole). The
// message is for the log and the script trace; the screen never offers such an edit.
class EditRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A level as the editor holds it: a small grid of cells and the triggers on it. Every
// edit keeps it one the game can build (one king, one goal, squares on the board); the
// rest (a king with no way, a trigger that slides nothing) is for the check to say.
// Each edit returns whether it changed anything, so no-op edits leave no undo step.
class EditableLevel {
public:
    static constexpr int MAX_SIDE = 8;    // a phone screen holds eight columns
    static constexpr int MAX_STEPS = 7;   // a slide longer than the board leaves it
    static constexpr int MAX_BLOCKS = 4;  // per trigger
    static constexpr char PLAIN = '.';
    static constexpr char HOLE = 'x';
    static constexpr char GOAL = 't';

    // A new level: a square of plain tiles, no king, no goal.
    EditableLevel() : EditableLevel(4, 4) {}
    EditableLevel(int width, int height);

    // A level of the level file. Throws EditRefused for one the editor cannot hold: larger
    // than 8 x 8, rows of different lengths, a square off the board or between squares.
    // Upper-case piece letters read as the piece, any other plain-tile character as ".".
    static EditableLevel FromLevel(const LevelModel& level);
    LevelModel ToLevel(int id) const;

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Inside(EditSquare s) const;
    // ".", "x", "t" or a piece code; throws EditRefused off the board.
    char At(EditSquare s) const;
    const std::vector<EditTrigger>& Triggers() const { return triggers_; }
    const EditTrigger* TriggerAt(EditSquare s) const;
    std::optional<EditSquare> Find(char cell) const;

    // A plain tile (clearing a piece or the goal) or a hole (which also drops the trigger
    // on that square and takes the square out of every block).
    bool SetTile(EditSquare s, bool hole);
    // A piece ("kbnqrp") on the square, a hole becoming a tile for it; the king and the goal
    // are one each, so placing one moves it. The goal carries no piece and no trigger.
    bool SetPiece(EditSquare s, char code);
    bool SetGoal(EditSquare s);
    // Grows with plain tiles or shrinks from the right and the bottom; what falls off the
    // board goes with it.
    bool Resize(int width, int height);
    // Marks a trigger square with its piece kind and the slide of one of its blocks
    // (block == the number of blocks adds one). Keeps the blocks' tiles.
    bool SetTrigger(EditSquare s, PieceType::PieceList kind, MovableDirection direction, int steps,
                    int block = 0);
    bool RemoveTrigger(EditSquare s);
    // Puts a tile into the block of a trigger, or takes it out when it is there already.
    bool ToggleBlockTile(EditSquare trigger, int block, EditSquare tile);

    bool operator==(const EditableLevel&) const = default;

private:
    char& Cell(EditSquare s);
    void RequireInside(EditSquare s) const;
    void Forget(EditSquare s);  // the square's trigger and block memberships

    int width_ = 0;
    int height_ = 0;
    std::vector<char> cells_;  // row-major
    std::vector<EditTrigger> triggers_;
};

// "(3, 1)", as the game names squares.
std::string SquareText(EditSquare s);
