#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "level/MovableModel.h"
#include "play/GameSceneFixture.h"

// Boards built again after the first build (undo, redo, restart, the next level) must
// look and behave like the first one.

namespace {

using Lines = std::vector<std::string>;

class BoardRebuildTest : public GameSceneFixture {
protected:
    void Move(Vec2 from, Vec2 to) {
        Click(from.x, from.y);
        Click(to.x, to.y);
    }
    void Key(::Key key) {
        scene().GetInput().PressKey(key);
        Frame();
        scene().GetInput().ReleaseKey(key);
        Frame();
    }
    Piece* King() {
        for (Piece* piece : board().pieces)
            if (piece->Code() == "k") return piece;
        return nullptr;
    }
};

TEST_F(BoardRebuildTest, TheKingKeepsHisColoursThroughUndoRedoAndRestart) {
    Build(R"({"levels": [{"id": 1, "board": "kxxt\nxxxx\nr..."}]})");
    Load(1);
    ASSERT_NE(King(), nullptr);
    ASSERT_NE(King()->pieceSprite, nullptr);
    const ColorRGBA king = King()->pieceSprite->color;
    const ColorRGBA rook = TileAt(0, 2)->CurrentPiece()->pieceSprite->color;
    ASSERT_FALSE(Same(king, rook)) << "the king should stand apart from the other pieces";

    const auto expectKingLook = [&](const char* after) {
        SCOPED_TRACE(after);
        Piece* k = King();
        ASSERT_NE(k, nullptr);
        EXPECT_TRUE(Same(k->pieceSprite->color, king));
        EXPECT_TRUE(Same(k->originalColor, king));
        // Picked up and put down, he comes back to his own colour.
        k->Select();
        k->Deselect(false);
        EXPECT_TRUE(Same(k->pieceSprite->color, king));
        EXPECT_TRUE(Same(TileAt(0, 2)->CurrentPiece() != nullptr
                             ? TileAt(0, 2)->CurrentPiece()->pieceSprite->color
                             : rook,
                         rook));
    };
    Move({0, 2}, {2, 2});
    board().Undo();
    Frame();
    expectKingLook("undo");
    board().Redo();
    Frame();
    expectKingLook("redo");
    board().RestartLevel();
    Advance(1.0);
    expectKingLook("restart");
}

// A block whose squares include a hole: the way out skips it, the way back must move
// only the tiles that went out, not the tile now standing where the hole's tile would be.
TEST_F(BoardRebuildTest, ABlockWithAHoleSlidesBackExactlyTheTilesItMoved) {
    Build(R"({"levels": [{"id": 1, "board": "x..\nr.k\nxxx\ntxx", "movables": [
        {"targetPiece": "Hook", "trigger": {"x": 1, "y": 1},
         "blocks": [{"steps": 1, "direction": "Right",
                     "pieces": [{"x": 0, "y": 0}, {"x": 2, "y": 0}]}]}]}]})");
    Load(1);
    Tile* stays = TileAt(1, 0);
    Tile* slides = TileAt(2, 0);
    ASSERT_NE(stays, nullptr);
    ASSERT_NE(slides, nullptr);

    Move({0, 1}, {1, 1});  // onto the trigger: out
    Advance(0.5);
    EXPECT_EQ(slides->Coordinates(), Vec2(3, 0));
    EXPECT_EQ(stays->Coordinates(), Vec2(1, 0));

    Move({1, 1}, {0, 1});  // off the trigger: back
    Advance(0.5);
    EXPECT_EQ(slides->Coordinates(), Vec2(2, 0));
    EXPECT_EQ(stays->Coordinates(), Vec2(1, 0));
    EXPECT_EQ(TileAt(0, 0), nullptr);
}

// Play-test V during the king's walk ends the level at once; the walk's own end must not
// then end the next board too.
TEST_F(BoardRebuildTest, ANewBoardCancelsTheWalkOfTheBoardBefore) {
    Build(R"({"levels": [{"id": 1, "board": "krt\nx.x"},
                         {"id": 2, "board": "kxxt\nxxxx\nr..."},
                         {"id": 3, "board": "krt\nx.x"}]})");
    game().playTestMode = true;
    Load(1);
    Move({1, 0}, {1, 1});
    ASSERT_FALSE(game().gameplayEnabled);  // the king walks
    BoardEvents events;
    Key(Key::V);
    Advance(5.0);
    ASSERT_NE(board().model, nullptr);
    EXPECT_EQ(board().model->id, 2);
    const auto ends = std::count_if(events.lines.begin(), events.lines.end(),
                                    [](const auto& l) { return l.rfind("OnLevelEnd ", 0) == 0; });
    EXPECT_EQ(ends, 1) << ::testing::PrintToString(events.lines);
    EXPECT_EQ(DataManager::Instance->CurrentLevel(), 1);  // V moves no progress
    EXPECT_TRUE(game().gameplayEnabled);
}

// V just before the king arrives: the walk's own end, falling before the next board is
// built, ends nothing more.
TEST_F(BoardRebuildTest, VLateInTheWalkEndsTheLevelOnce) {
    Build(R"({"levels": [{"id": 1, "board": "krt\nx.x"}, {"id": 2, "board": "krt\nx.x"}]})");
    game().playTestMode = true;
    Load(1);
    Move({1, 0}, {1, 1});
    BoardEvents events;
    Advance(1.8);  // the walk ends at 2 s, the loading panel's build comes 0.5 s after V
    Key(Key::V);
    Advance(3.0);
    const auto ends = std::count_if(events.lines.begin(), events.lines.end(),
                                    [](const auto& l) { return l.rfind("OnLevelEnded ", 0) == 0; });
    EXPECT_EQ(ends, 1) << ::testing::PrintToString(events.lines);
    EXPECT_EQ(DataManager::Instance->CurrentLevel(), 1);  // V moves no progress
    EXPECT_EQ(board().model->id, 2);
}

}  // namespace
