/*
 * Checks the rules an edited level keeps, then the undo and redo steps over it. Boards are text,
 * one row per line, x to the right and y downwards from (0, 0), where "x" is a hole and "." a
 * plain tile. A test builds a level from such text or a size, edits it and compares the text it
 * turns back into. Edits answer true for a change, false for none, and throw EditRefused for what
 * the level cannot take.
 */
#include <gtest/gtest.h>

#include "editor/EditHistory.h"
#include "editor/EditableLevel.h"

namespace {

// Only the board is filled in, so the level starts without triggers. A board that cannot be held
// throws EditRefused out of here.
EditableLevel Parse(const std::string& board) {
    LevelModel model;
    model.board = board;
    return EditableLevel::FromLevel(model);
}

std::string Board(const EditableLevel& level) {
    return level.ToLevel(1).board;
}

}  // namespace

TEST(EditableLevel, KingAndGoalAreOneEachAndPlacingMovesThem) {
    EditableLevel level(3, 2);
    EXPECT_TRUE(level.SetPiece({0, 0}, 'k'));
    EXPECT_TRUE(level.SetGoal({2, 0}));
    // The king leaves (0, 0) for (1, 1) and the goal then leaves (2, 0) for (0, 1), which gives
    // "..." above "tk.".
    EXPECT_TRUE(level.SetPiece({1, 1}, 'k'));
    EXPECT_TRUE(level.SetGoal({0, 1}));
    EXPECT_EQ(Board(level), "...\ntk.");
    // The goal replaces a piece; a piece on a hole makes a tile there.
    EXPECT_TRUE(level.SetTile({2, 1}, true));
    EXPECT_TRUE(level.SetPiece({2, 1}, 'r'));
    EXPECT_TRUE(level.SetGoal({2, 1}));
    EXPECT_EQ(Board(level), "...\n.kt");
    EXPECT_FALSE(level.SetGoal({2, 1}));
    EXPECT_THROW(level.SetPiece({3, 0}, 'b'), EditRefused);
    // The goal letter is no piece: it goes in through SetGoal alone.
    EXPECT_THROW(level.SetPiece({0, 0}, 't'), EditRefused);
}

TEST(EditableLevel, AHoleTakesItsTriggerAndBlockTilesWithIt) {
    EditableLevel level(4, 1);
    // The new trigger comes with a first block that has no tiles yet, so index 0 is valid in the
    // calls below.
    level.SetTrigger({0, 0}, PieceType::PieceList::Hook, MovableDirection::Right, 1);
    level.ToggleBlockTile({0, 0}, 0, {2, 0});
    level.ToggleBlockTile({0, 0}, 0, {3, 0});
    level.SetTile({2, 0}, true);
    ASSERT_EQ(level.Triggers().size(), 1u);
    EXPECT_EQ(level.Triggers()[0].blocks[0].tiles, (std::vector<EditSquare>{{3, 0}}));
    level.SetTile({0, 0}, true);
    EXPECT_TRUE(level.Triggers().empty());
    EXPECT_THROW(level.SetTrigger({0, 0}, PieceType::PieceList::Any, MovableDirection::Up, 1),
                 EditRefused);
    EXPECT_THROW(level.ToggleBlockTile({1, 0}, 0, {3, 0}), EditRefused);  // no trigger there
}

TEST(EditableLevel, ShrinkDropsWhatFallsOffAndGrowAddsPlainTiles) {
    EditableLevel level = Parse("k..\n.rt\n...");
    level.SetTrigger({2, 2}, PieceType::PieceList::Any, MovableDirection::Up, 1);
    level.SetTrigger({0, 2}, PieceType::PieceList::Any, MovableDirection::Up, 1);
    level.ToggleBlockTile({0, 2}, 0, {1, 2});
    level.ToggleBlockTile({0, 2}, 0, {2, 0});
    // Going from three columns to two cuts off x = 2: the goal at (2, 1), the trigger at (2, 2)
    // and the block tile (2, 0) of the trigger that stays.
    EXPECT_TRUE(level.Resize(2, 3));
    EXPECT_EQ(Board(level), "k.\n.r\n..");
    ASSERT_EQ(level.Triggers().size(), 1u);
    EXPECT_EQ(level.Triggers()[0].blocks[0].tiles, (std::vector<EditSquare>{{1, 2}}));
    // What the shrink dropped does not come back: the goal is still gone. Eight is the widest a
    // board may be.
    EXPECT_TRUE(level.Resize(8, 4));
    EXPECT_EQ(Board(level), "k.......\n.r......\n........\n........");
    EXPECT_THROW(level.Resize(9, 1), EditRefused);
    EXPECT_THROW(level.Resize(1, 0), EditRefused);
}

TEST(EditableLevel, ReadsWhatTheGameReadsAndRefusesWhatItCannotHold) {
    EXPECT_EQ(Board(Parse("k.a\nxtr")), "k..\nxtr");
    // Letters count as written, as the game reads them: "K" is no king, "T" no goal, and an
    // upper-case piece is one the editor cannot hold. Refused, naming the square.
    for (const char* board : {"K.t", "k.T", "kX\nt.", "kt\n.R"}) {
        SCOPED_TRACE(board);
        try {
            Parse(board);
            ADD_FAILURE() << "read";
        } catch (const EditRefused& e) {
            EXPECT_NE(std::string(e.what()).find("board letters are lower case"), std::string::npos);
        }
    }
    // No failure is needed for a board that reads without throwing, as the loop above already
    // covers this one.
    try {
        Parse("kt\n.R");
    } catch (const EditRefused& e) {
        EXPECT_EQ(std::string(e.what()).rfind("square (1, 1) holds \"R\"", 0), 0u) << e.what();
    }
    struct Case {
        const char* board;
        float x, y;
    };
    // In turn: nine columns, rows of unequal length, a trigger off the board, a trigger between
    // squares, and two kings with two goals.
    for (const Case& c : {Case{"k........\nt........", 0, 0}, Case{"k.\nt", 0, 0}, Case{"kt", 2, 0},
                          Case{"kt", 0.5f, 0}, Case{"kk\ntt", 0, 0}}) {
        LevelModel model;
        model.board = c.board;
        MovableModel m;
        m.trigger = {c.x, c.y};
        m.blocks.push_back({1, MovableDirection::Up, {}});
        model.movables.push_back(m);
        EXPECT_THROW(EditableLevel::FromLevel(model), EditRefused) << c.board << " " << c.x;
    }
}

TEST(EditHistory, UndoAndRedoWalkEveryChangeAndNoOpsLeaveNoStep) {
    EditHistory history;
    const EditableLevel empty = history.Level();
    EXPECT_TRUE(history.Apply([](EditableLevel& l) { return l.SetPiece({0, 0}, 'k'); }));
    EXPECT_FALSE(history.Apply([](EditableLevel& l) { return l.SetPiece({0, 0}, 'k'); }));
    EXPECT_TRUE(history.Apply([](EditableLevel& l) { return l.Resize(6, 2); }));
    const EditableLevel wide = history.Level();
    // (7, 7) lies outside the 6 by 2 board. An edit that throws must leave the level as it was.
    EXPECT_THROW(history.Apply([](EditableLevel& l) { return l.SetGoal({7, 7}); }), EditRefused);
    EXPECT_EQ(history.Level(), wide);

    EXPECT_TRUE(history.Undo());
    // Two undos reach the start, as the repeated king and the refused goal added no step.
    EXPECT_TRUE(history.Undo());
    EXPECT_EQ(history.Level(), empty);
    EXPECT_FALSE(history.Undo());
    EXPECT_TRUE(history.Redo());
    EXPECT_TRUE(history.Redo());
    EXPECT_EQ(history.Level(), wide);
    EXPECT_FALSE(history.Redo());
    // A new edit after an undo drops the undone steps.
    history.Undo();
    history.Apply([](EditableLevel& l) { return l.SetGoal({1, 1}); });
    EXPECT_FALSE(history.CanRedo());
}
