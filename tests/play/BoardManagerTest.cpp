/*
 * Drives a game scene with clicks, keys and simulated time, and compares its objects with the
 * match that holds the state of play. A test calls Build with level text, Load to put up a board,
 * then makes moves and uses Advance to let slides, walks and rebuilds finish. Placement tells
 * where the pieces stand now, while Describe gives a chosen turn of the match, so the two can be
 * held against each other. Recorded events and sounds pile up, so the place where a recorder is
 * created or cleared decides what the expected lists contain.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/BoardFraming.h"
#include "board/Goal.h"
#include "board/Piece.h"
#include "board/Tile.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OrbitCamera.h"
#include "level/LevelModel.h"
#include "level/MovableModel.h"
#include "play/GameSceneFixture.h"

namespace {

using Lines = std::vector<std::string>;

// 1: the two-row layout. 2-5: boards of 4x4, 5x5, 2x3 and 1x8 for centring.
// 6: a rook on row 2 and a king walled off from the goal, so no move completes.
// 7: a rook steps onto a Hook trigger at (1, 2) and slides the tile under a bishop two
// columns right. 8: moving the rook down frees the king's way to the goal.
const std::string kLevels = R"({"levels": [
  {"id": 1, "board": "xtx\nrpk"},
  {"id": 2, "board": "k..t\n....\n....\n...."},
  {"id": 3, "board": "k...t\n.....\n.....\n.....\n....."},
  {"id": 4, "board": "kt\n..\n.."},
  {"id": 5, "board": "k\n.\n.\n.\n.\n.\n.\nt"},
  {"id": 6, "board": "kxxt\nxxxx\nr..."},
  {"id": 7, "board": "kxxt\nxxxx\nr...\nbxxx", "movables": [
    {"targetPiece": "Hook", "trigger": {"x": 1, "y": 2},
     "blocks": [{"steps": 2, "direction": "Right", "pieces": [{"x": 0, "y": 3}]}]}]},
  {"id": 8, "board": "krt\nx.x"}
]})";

// Adds the moves and key presses the tests share, plus one check that compares a trigger's ring
// with the match.
class BoardManagerTest : public GameSceneFixture {
protected:
    // The first click selects the piece and the second names its destination. Both do nothing
    // while input is off, so a move during a slide or a walk is silently lost.
    void Move(Vec2 from, Vec2 to) {
        Click(from.x, from.y);
        Click(to.x, to.y);
    }
    // The key goes down for one frame.
    void Key(::Key key) {
        // The frame after the release lets the same key count as a new press next time. The
        // parameter type is written ::Key because this method hides the enum's name inside the
        // class.
        scene().GetInput().PressKey(key);
        Frame();
        scene().GetInput().ReleaseKey(key);
        Frame();
    }
    // Whether the trigger at (1, 2) stands fired, as the match has it; its ring must agree.
    bool TriggerOn() {
        // Goes from the tile to its square index, from there to the movable, and then asks the
        // match. It needs a level with a tile at (1, 2), such as level 7.
        const Match* match = board().GetMatch();
        Tile* tile = TileAt(1, 2);
        const bool on = match->TriggerActive(match->MovableOf(board().IndexOf(tile)));
        EXPECT_EQ(tile->TriggerActive(), on) << "the ring differs from the match";
        return on;
    }
};

// Of the six squares in "xtx" over "rpk" the two x are holes, which leaves four tiles in reading
// order. A tile is even when x + y is even: (1, 1) sums to 2 and is, (2, 1) sums to 3 and is not.
TEST_F(BoardManagerTest, BuildsOneNamedTilePerSquareInRowOrder) {
    Build(kLevels);
    // Cleared so that the "Last state" line looked for below has to come from this load.
    log.Clear();
    Load(1);
    const BoardManager& b = board();
    ASSERT_EQ(b.tiles.size(), 4u);
    struct Expected {
        Vec2 square;
        std::string name;
        bool even, target;
        std::string piece;  // empty: none
    };
    const Expected expected[] = {{{1, 0}, "Tile@1x0", false, true, ""},
                                 {{0, 1}, "Tile@0x1", false, false, "r"},
                                 {{1, 1}, "Tile@1x1", true, false, "p"},
                                 {{2, 1}, "Tile@2x1", false, false, "k"}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(expected[i].name);
        Tile* tile = b.tiles[i];
        EXPECT_EQ(tile->Coordinates(), expected[i].square);
        EXPECT_EQ(tile->gameObject().Name(), expected[i].name);
        EXPECT_EQ(tile->gameObject().Parent(), b.tilesContainer);
        EXPECT_EQ(tile->isEvenTile, expected[i].even);
        EXPECT_EQ(tile->Target(), expected[i].target);
        EXPECT_EQ(tile->goalTile != nullptr, expected[i].target);
        ASSERT_EQ(tile->HasPiece(), !expected[i].piece.empty());
        if (tile->HasPiece()) {
            EXPECT_EQ(tile->CurrentPiece()->Code(), expected[i].piece);
            // The piece hangs under its tile, which is what makes it travel along when the tile
            // slides.
            EXPECT_EQ(tile->CurrentPiece()->gameObject().Parent(), &tile->gameObject());
        }
    }
    EXPECT_EQ(b.tilesContainer->ChildCount(), 4u);
    EXPECT_EQ(b.pieces.size(), 3u);
    EXPECT_EQ(b.GetTileAt({0, 0}), nullptr);  // a hole
    EXPECT_EQ(b.GetTileAt({1, 2}), nullptr);  // off the board
    EXPECT_EQ(b.GetTileAt({2, 1}), b.tiles[3]);
    // Turn 0 is the starting position, so a new board already has one entry in its history.
    ASSERT_EQ(b.GetMatch()->Last(), 0);
    EXPECT_EQ(Describe(*b.GetMatch(), 0),
              (Lines{"r@(0.0, 1.0)", "p@(1.0, 1.0)", "k@(2.0, 1.0)"}));
    EXPECT_TRUE(log.Contains("Last state is: 0"));
    EXPECT_EQ(b.GetKingCoordinates(), Vec2(2, 1));
    EXPECT_EQ(b.GetGoalCoordinates(), Vec2(1, 0));
}

// Upper and lower case are different pieces to the board, so the letter must reach both the scene
// and the match unchanged.
TEST_F(BoardManagerTest, PieceLettersKeepTheirCase) {
    Build(R"({"levels": [{"id": 1, "board": "Rkt\nN.B"}]})");
    Load(1);
    EXPECT_EQ(Placement(), (Lines{"R@(0.0, 0.0)", "k@(1.0, 0.0)", "N@(0.0, 1.0)", "B@(2.0, 1.0)"}));
    EXPECT_EQ(Describe(*board().GetMatch(), 0),
              (Lines{"R@(0.0, 0.0)", "k@(1.0, 0.0)", "N@(0.0, 1.0)", "B@(2.0, 1.0)"}));
}

// Half the board's extent is taken off so that its middle sits at the centre: 4 columns give x =
// -1.5. In 2D the 4 rows give y = 2.5, and in 3D they give z = 1.5. The 2D view is maxSize * rows
// / maxBoardHeight but at least minSize, so 8 rows give 5. In 3D the share is added to minSize
// instead: 4 rows give 4 + 5 * 4/8 = 6.5.
TEST_F(BoardManagerTest, CentresTheBoardAndSizesTheView) {
    struct Case {
        int level;
        bool threeD;
        Vec3 container;
        float view;  // 2D: orthographic size; 3D: orbital distance
    };
    // minSize 4, maxSize 5, maxBoardHeight 8.
    const Case cases[] = {
        {2, false, {-1.5f, 2.5f, 0}, 4.0f},  // 5 * 4/8 = 2.5, floored at minSize
        {3, false, {-2, 3, 0}, 4.0f},          {4, false, {-0.5f, 2, 0}, 4.0f},
        {5, false, {0, 4.5f, 0}, 5.0f},        {2, true, {-1.5f, 0, 1.5f}, 4 + 5 * 0.5f},
        {3, true, {-2, 0, 2}, 4 + 5 * 0.625f}, {4, true, {-0.5f, 0, 1}, 4 + 5 * 0.375f},
        {5, true, {0, 0, 3.5f}, 4 + 5 * 1.0f},
    };
    for (bool threeD : {false, true}) {
        Build(kLevels, threeD);
        // Has to be set before Load, as the view is worked out while a board is loaded.
        board().minSize = 4;
        board().maxSize = 5;
        board().maxBoardHeight = 8;
        // The board's own sizing rule alone, without the scene's framing under the HUD.
        if (auto* framing = board().mainCamera->gameObject().GetComponent<BoardFraming>())
            framing->SetEnabled(false);
        for (const Case& c : cases) {
            if (c.threeD != threeD) continue;
            SCOPED_TRACE("level " + std::to_string(c.level) + (threeD ? " 3D" : " 2D"));
            Load(c.level);
            EXPECT_TRUE(Near(board().tilesContainer->LocalPosition(), c.container));
            if (threeD) {
                ASSERT_NE(board().cameraController, nullptr);
                EXPECT_FLOAT_EQ(board().cameraController->maxDistance, c.view);
                // maxDistance holds its value at once, but the camera's own distance eases towards
                // it, so it gets two seconds to settle.
                Advance(2.0);
                EXPECT_NEAR(board().cameraController->distance, c.view, 1e-4);
            } else {
                ASSERT_NE(board().mainCamera, nullptr);
                EXPECT_FLOAT_EQ(board().mainCamera->orthographicSize, c.view);
            }
        }
    }
}

// Loading level 6 a second time reports the board and the level as loaded again but not as
// started, so a restart isn't counted as a new start. Moving on to level 2 is.
TEST_F(BoardManagerTest, LevelStartIsAnnouncedOnlyWhenTheLevelChanges) {
    Build(kLevels);
    BoardEvents events;
    Load(6);
    Load(6);
    Load(2);
    EXPECT_EQ(events.lines, (Lines{"OnBoardLoaded", "OnLevelLoaded 6", "OnLevelStart ZVB1.6",
                                   "PublisherAnalytics LevelStart 6 1", "OnBoardLoaded",
                                   "OnLevelLoaded 6", "OnBoardLoaded", "OnLevelLoaded 2",
                                   "OnLevelStart ZVB1.2", "PublisherAnalytics LevelStart 2 1"}));
    // The old boards are gone with their container's children.
    EXPECT_EQ(board().tilesContainer->ChildCount(), board().tiles.size());
    EXPECT_TRUE(game().gameplayEnabled);
}

// Makes two moves, goes back two, forward one, and then plays something else. The history is a
// list of positions with a current turn: undo and redo move the turn, and only a new move cuts off
// what lies ahead.
TEST_F(BoardManagerTest, UndoRedoAndANewMoveTruncatingTheHistory) {
    Build(kLevels);
    scene().Find("OverlayCanvas")->SetActive(false);  // no title screen over the board
    Load(6);
    Move({0, 2}, {3, 2});
    Move({3, 2}, {1, 2});
    ASSERT_EQ(board().currentTurn, 2);
    ASSERT_EQ(board().GetMatch()->Last(), 2);
    // Kept so that the later check can tell the same object from a new one that looks alike.
    const Piece* rook = TileAt(1, 2)->CurrentPiece();
    EXPECT_EQ(Placement(), (Lines{"k@(0.0, 0.0)", "r@(1.0, 2.0)"}));

    board().Undo();
    EXPECT_EQ(board().currentTurn, 1);
    EXPECT_EQ(Placement(), (Lines{"k@(0.0, 0.0)", "r@(3.0, 2.0)"}));
    board().Undo();
    EXPECT_EQ(board().currentTurn, 0);
    EXPECT_EQ(Placement(), (Lines{"k@(0.0, 0.0)", "r@(0.0, 2.0)"}));
    EXPECT_FALSE(board().CanUndo());
    board().Redo();
    EXPECT_EQ(board().currentTurn, 1);
    EXPECT_EQ(Placement(), (Lines{"k@(0.0, 0.0)", "r@(3.0, 2.0)"}));
    EXPECT_TRUE(board().CanRedo());
    Frame();
    // The same piece walked back and forth: no object was made or lost on the way.
    EXPECT_EQ(TileAt(3, 2)->CurrentPiece(), rook);
    EXPECT_EQ(board().pieces.size(), 2u);
    for (Tile* tile : board().tiles) {
        // Counts the Piece children rather than trusting HasPiece, so a piece object left behind
        // on a tile it had moved away from would be found.
        size_t children = 0;
        for (size_t i = 0; i < tile->gameObject().ChildCount(); ++i)
            if (tile->gameObject().Child(i).GetComponent<Piece>()) ++children;
        EXPECT_EQ(children, tile->HasPiece() ? 1u : 0u) << text::ToText(tile->Coordinates());
    }

    Move({3, 2}, {2, 2});  // a new move after the undo
    EXPECT_EQ(board().currentTurn, 2);
    // Still 2, but a different turn 2: at turn 1 the history also held the rook at (1, 2), and the
    // new move replaced that entry with the rook at (2, 2). Hence there is nothing left to redo.
    EXPECT_EQ(board().GetMatch()->Last(), 2);
    EXPECT_FALSE(board().CanRedo());
    EXPECT_EQ(Describe(*board().GetMatch(), 2), (Lines{"k@(0.0, 0.0)", "r@(2.0, 2.0)"}));
    EXPECT_EQ(Describe(*board().GetMatch(), 1), (Lines{"k@(0.0, 0.0)", "r@(3.0, 2.0)"}));
}

// Without this the selection would stay on (3, 2), a tile the undo has just emptied, and the next
// click on the rook at (0, 2) would be taken as a destination.
TEST_F(BoardManagerTest, UndoDropsASelectionMadeBeforeIt) {
    Build(kLevels);
    Load(6);
    Move({0, 2}, {3, 2});
    Click(3, 2);
    ASSERT_EQ(game().selectedTile.Get(), TileAt(3, 2));
    board().Undo();
    EXPECT_EQ(game().selectedTile.Get(), nullptr);
    // The next click on the rook selects it again instead of trying a move.
    Click(0, 2);
    EXPECT_EQ(game().selectedTile.Get(), TileAt(0, 2));
    EXPECT_TRUE(TileAt(0, 2)->CurrentPiece()->Selected());
}

TEST_F(BoardManagerTest, RestartReportsTheAttemptIgnoresRepeatsAndRebuilds) {
    Build(kLevels);
    Load(6);
    BoardEvents events;
    Move({0, 2}, {3, 2});
    Move({3, 2}, {1, 2});
    std::vector<float> scaleAtBuild;
    // Listens at the instant the board is announced, because the pieces start growing right after
    // it and their starting scale could not be seen later. The handle has to stay in scope for the
    // whole test.
    Subscription built = BoardManager::OnBoardLoaded.Subscribe([&] {
        for (Piece* piece : board().pieces)
            scaleAtBuild.push_back(piece->gameObject().LocalScale().x);
    });
    // Reports an attempt that was not won after 2 moves. The analytics line still carries attempt
    // 1, the one that has just ended, and the counter then goes to 2.
    board().RestartLevel();
    EXPECT_EQ(events.lines, (Lines{"OnLevelEnd ZVB1.6 False 2",
                                   "PublisherAnalytics LevelRestart 6 1", "OnLevelRestart"}));
    // Input goes off right away although the old board is still standing, so no move can be made
    // on a board about to be replaced.
    EXPECT_FALSE(game().gameplayEnabled);
    EXPECT_EQ(board().attemptNum, 2);

    Advance(0.1);
    board().RestartLevel();  // still pending: dropped
    EXPECT_EQ(events.lines.size(), 3u);
    Advance(0.1);
    EXPECT_EQ(events.lines.size(), 3u);  // not rebuilt before 0.3 s
    // 0.1 + 0.1 + 0.12 = 0.32 s since the restart, just past the 0.3 s delay. The dropped second
    // call neither pushed the rebuild back nor counted another attempt.
    Advance(0.12);
    EXPECT_EQ(events.lines,
              (Lines{"OnLevelEnd ZVB1.6 False 2", "PublisherAnalytics LevelRestart 6 1",
                     "OnLevelRestart", "OnBoardLoaded", "OnLevelLoaded 6"}));
    EXPECT_EQ(board().currentTurn, 0);
    EXPECT_EQ(board().GetMatch()->Last(), 0);
    EXPECT_EQ(Placement(), (Lines{"k@(0.0, 0.0)", "r@(0.0, 2.0)"}));
    EXPECT_TRUE(game().gameplayEnabled);
    EXPECT_EQ(board().tilesContainer->ChildCount(), board().tiles.size());
    // The pieces grow back into view from nothing.
    EXPECT_EQ(scaleAtBuild, (std::vector<float>{0.0f, 0.0f}));
    // Fetched anew, since the rebuild replaced the earlier pieces.
    Piece* rook = TileAt(0, 2)->CurrentPiece();
    Advance(0.35);
    EXPECT_TRUE(Near(rook->gameObject().LocalScale(), {1, 1, 1}));

    // The second round shows that both numbers follow the play: 1 move is reported this time, for
    // attempt 2.
    events.lines.clear();
    Move({0, 2}, {2, 2});
    board().RestartLevel();
    EXPECT_EQ(events.lines, (Lines{"OnLevelEnd ZVB1.6 False 1",
                                   "PublisherAnalytics LevelRestart 6 2", "OnLevelRestart"}));
    EXPECT_EQ(board().attemptNum, 3);
}

// The rook steps from (0, 2) onto the trigger at (1, 2), and the tile at (0, 3) slides to (2, 3).
// Rules and picture are checked apart: coordinates change at once, the position on screen follows
// over time, and input stays off until it has arrived.
TEST_F(BoardManagerTest, TriggerSlidesItsBlockOutAndBackWithTheBoardLocked) {
    Build(kLevels);
    Load(7);
    Tile* sliding = TileAt(0, 3);
    ASSERT_NE(sliding, nullptr);
    const MovableModel* trigger = board().model->GetMovable({1, 2});
    ASSERT_NE(trigger, nullptr);
    ASSERT_EQ(TileAt(1, 2)->Movable(), trigger);
    // The expected sounds are compared as a whole list, so whatever loading added has to go first.
    sounds.clear();
    log.Clear();

    Move({0, 2}, {1, 2});
    EXPECT_TRUE(TriggerOn());
    EXPECT_FALSE(game().gameplayEnabled);
    EXPECT_EQ(sounds,
              (Lines{"SFX_PiecePick", "SFX_PieceMove", "SFX_TriggerPress", "SFX_TriggerMove"}));
    EXPECT_TRUE(log.Contains("Moving tiles in direction: (2.0, 0.0)"));
    // The match moved the tile at once; the scene shows it on its way.
    EXPECT_EQ(sliding->Coordinates(), Vec2(2, 3));
    EXPECT_FALSE(Near(sliding->gameObject().LocalPosition(), {2, -3, 0}));
    Click(3, 2);  // input is off while blocks slide
    EXPECT_EQ(game().selectedTile.Get(), nullptr);

    // Long enough for the slide to finish. Row y is drawn at height -y, so square (2, 3) ends at
    // (2, -3, 0).
    Advance(0.32);
    EXPECT_EQ(sliding->Coordinates(), Vec2(2, 3));
    EXPECT_EQ(TileAt(2, 3), sliding);
    EXPECT_EQ(TileAt(0, 3), nullptr);
    EXPECT_TRUE(Near(sliding->gameObject().LocalPosition(), {2, -3, 0}));
    ASSERT_TRUE(sliding->HasPiece());
    EXPECT_EQ(sliding->CurrentPiece()->Code(), "b");  // the bishop rode along
    EXPECT_TRUE(game().gameplayEnabled);

    // The rook steps off: the trigger fires again and the block slides back.
    Move({1, 2}, {3, 2});
    EXPECT_FALSE(TriggerOn());
    Advance(0.32);
    EXPECT_EQ(sliding->Coordinates(), Vec2(0, 3));
    EXPECT_TRUE(Near(sliding->gameObject().LocalPosition(), {0, -3, 0}));
    EXPECT_TRUE(game().gameplayEnabled);
    // Two moves make two turns; the slides they set off are part of the move and take no turn of
    // their own.
    EXPECT_EQ(board().currentTurn, 2);
}

// Undo has to restore the block, the bishop on it and the trigger together. No time passes between
// Undo and the check, so the older position must be in place at once and not at the end of a slide
// back.
TEST_F(BoardManagerTest, UndoAfterASlidePutsTheBlockBackUnderItsPiece) {
    Build(kLevels);
    Load(7);
    Move({0, 2}, {1, 2});
    Advance(0.32);
    ASSERT_EQ(Placement(), (Lines{"k@(0.0, 0.0)", "r@(1.0, 2.0)", "b@(2.0, 3.0)"}));

    board().Undo();
    EXPECT_EQ(Placement(), (Lines{"k@(0.0, 0.0)", "r@(0.0, 2.0)", "b@(0.0, 3.0)"}));
    EXPECT_FALSE(TriggerOn());
    // Redo puts the block back in its moved place as well, with the trigger fired, without the
    // rook having to step on it again.
    board().Redo();
    EXPECT_EQ(Placement(), (Lines{"k@(0.0, 0.0)", "r@(1.0, 2.0)", "b@(2.0, 3.0)"}));
    EXPECT_TRUE(TriggerOn());
}

// A selector opened and closed while the king walks hands no input back: the board stays
// the king's until the walk ends the level.
TEST_F(BoardManagerTest, ASelectorClosedDuringTheWalkKeepsInputOff) {
    // In level 8 the rook at (1, 0) stands between the king and the goal. Moving it down to (1, 1)
    // clears the row, and the king sets off without another click.
    Build(kLevels);
    prefs.SetInt("UserLevel", 8);
    Load(8);
    BoardEvents events;
    Move({1, 0}, {1, 1});
    ASSERT_FALSE(game().gameplayEnabled);
    // Does what opening and closing the selector does to the board. Enable may show the board
    // again, but it must not switch input on in the middle of the walk.
    board().Disable();
    board().Enable();
    EXPECT_FALSE(game().gameplayEnabled);
    EXPECT_TRUE(board().tilesContainer->ActiveSelf());
    Advance(4.0);
    EXPECT_NE(std::find(events.lines.begin(), events.lines.end(), "OnLevelEnded 8"),
              events.lines.end())
        << ::testing::PrintToString(events.lines);
}

// A level asked for while the king walks (a pick in the level selector) comes after the
// walk has ended the level: the win is kept and the pick wins over the next level. A pick
// made before a new board was built by other means is forgotten with the old board.
TEST_F(BoardManagerTest, ALevelAskedForDuringTheWalkComesAfterTheWin) {
    Build(kLevels);
    prefs.SetInt("UserLevel", 7);
    Load(8);
    BoardEvents events;
    Move({1, 0}, {1, 1});
    ASSERT_TRUE(board().KingWalking());
    Advance(0.6);
    // The king is under way, so this pick has to be kept for later instead of replacing the board
    // under him.
    game().LoadLevel(3);
    Advance(4.0);
    ASSERT_NE(board().model, nullptr);
    EXPECT_EQ(board().model->id, 3);
    // Progress was 7, so 8 shows that the win counted although another level was asked for. It
    // stops there because level 8 is the last in this set.
    EXPECT_EQ(DataManager::Instance->CurrentLevel(), 8);
    EXPECT_NE(std::find(events.lines.begin(), events.lines.end(), "OnLevelEnd ZVB1.8 True 1"),
              events.lines.end())
        << ::testing::PrintToString(events.lines);
    EXPECT_TRUE(game().gameplayEnabled);
    EXPECT_FALSE(game().HasPickedLevel());

    Load(8);
    Move({1, 0}, {1, 1});
    Advance(0.6);
    game().LoadLevel(5);
    // Replacing the board directly drops the pending pick of 5. Ending level 2 then leads to the
    // level after it, 3, and not to the forgotten pick.
    Load(2);  // as a play-test level key does, during the walk
    EXPECT_FALSE(game().HasPickedLevel());
    board().EndLevel();
    Advance(3.0);
    EXPECT_EQ(board().model->id, 3);
}

TEST_F(BoardManagerTest, KingWalksToTheGoalAndTheLevelEnds) {
    Build(kLevels);
    // Round delays make the timeline easy to follow: the king moves at 0.5 + 1.0 = 1.5 s and the
    // level ends at 2.0 s after the move. The checks sit 0.05 s on either side of those two
    // points.
    board().kingStepDelay = 1.0f;
    board().endLevelStartDelay = 0.5f;
    board().endLevelCompleteDelay = 0.5f;
    prefs.SetInt("UserLevel", 8);
    Load(8);
    Tile* goal = TileAt(2, 0);
    Piece* king = TileAt(0, 0)->CurrentPiece();
    // The king stays under his starting tile while he walks, so the distance covered shows as an
    // offset from this position: two columns to the right is (2, 0, 0).
    const Vec3 rest = king->gameObject().LocalPosition();
    BoardEvents events;
    sounds.clear();

    Move({1, 0}, {1, 1});
    EXPECT_FALSE(game().gameplayEnabled);
    EXPECT_TRUE(king->Selected());
    ASSERT_NE(goal->goalTile->renderer, nullptr);
    EXPECT_TRUE(Same(goal->goalTile->renderer->GetMaterial().GetColor("_EmissionColor"),
                     goal->goalTile->unlocked));
    // The second pick sound is the king being selected by the game itself, with no click on him.
    EXPECT_EQ(sounds, (Lines{"SFX_PiecePick", "SFX_PieceMove", "SFX_PiecePick"}));
    // Clicks while the king walks do nothing.
    Click(1, 1);
    EXPECT_EQ(game().selectedTile.Get(), nullptr);

    Advance(1.45);
    EXPECT_TRUE(Near(king->gameObject().LocalPosition(), rest));
    Advance(0.1);
    EXPECT_TRUE(Near(king->gameObject().LocalPosition(), rest + Vec3{2, 0, 0}));
    EXPECT_EQ(sounds.back(), "SFX_KingMovement");
    EXPECT_TRUE(events.lines.empty());
    Advance(0.4);
    EXPECT_TRUE(events.lines.empty());
    Advance(0.1);
    EXPECT_EQ(sounds.back(), "SFX_LevelComplete");
    // The first three lines are compared, because moving on from a finished level may add others
    // behind them.
    ASSERT_GE(events.lines.size(), 3u);
    EXPECT_EQ(Lines(events.lines.begin(), events.lines.begin() + 3),
              (Lines{"OnLevelEnd ZVB1.8 True 1", "OnLevelEnded 8",
                     "PublisherAnalytics LevelComplete 8 1"}));
    EXPECT_EQ(board().attemptNum, 1);
    // The last level: the progress stays at the last level.
    EXPECT_EQ(DataManager::Instance->CurrentLevel(), 8);
}

// Finishing level 8 raises the progress to 9 from 8 and also from 2, while a progress that is
// already 9 stays. It may go up but never down by replaying an earlier level.
TEST_F(BoardManagerTest, OnlyFinishingTheHighestLevelReachedAdvancesTheProgress) {
    struct Case {
        int progress, after;
    };
    // Level 8 of nine levels (the ninth is a copy of the first).
    std::string levels = kLevels;
    // The last "]" in the text closes the levels array, so the ninth level is inserted just before
    // it. Without it level 8 would be the last one and there would be no room to advance.
    levels.insert(levels.rfind(']'), R"(, {"id": 9, "board": "xtx\nrpk"})");
    for (const Case& c : {Case{8, 9}, Case{9, 9}, Case{2, 9}}) {
        SCOPED_TRACE(c.progress);
        Build(levels);
        prefs.SetInt("UserLevel", c.progress);
        Load(8);
        Move({1, 0}, {1, 1});
        // Added up from the board's own delays, so the test holds when they are tuned. Progress
        // must still be the old one 0.05 s before this moment and the new one 0.05 s after it.
        const double end =
            board().endLevelStartDelay + board().kingStepDelay + board().endLevelCompleteDelay;
        Advance(end - 0.05);
        EXPECT_EQ(DataManager::Instance->CurrentLevel(), c.progress);
        Advance(0.1);
        EXPECT_EQ(DataManager::Instance->CurrentLevel(), c.after);
    }
}

// Asking for an id that is not there must throw before the current board is touched. Comparing the
// tile pointers shows that the board was left alone, not torn down and rebuilt to look the same.
TEST_F(BoardManagerTest, AFailedLoadKeepsTheOldBoard) {
    Build(kLevels);
    Load(1);
    const std::vector<Tile*> before = board().tiles;
    EXPECT_THROW(board().LoadLevel(42), std::runtime_error);
    Frame();
    EXPECT_EQ(board().tiles, before);
    EXPECT_EQ(board().model->id, 1);
    EXPECT_EQ(board().tilesContainer->ChildCount(), 4u);
}

TEST_F(BoardManagerTest, RestartPutsSlidTilesBackAndResetsTheTrigger) {
    Build(kLevels);
    Load(7);
    Move({0, 2}, {1, 2});
    Advance(0.32);
    ASSERT_TRUE(TriggerOn());
    board().RestartLevel();
    // Past the 0.3 s a restart waits before it rebuilds. The bishop's block is back at (0, 3) and
    // the trigger is off, although the rook never stepped away from it.
    Advance(0.4);
    EXPECT_FALSE(TriggerOn());
    EXPECT_EQ(Placement(), (Lines{"k@(0.0, 0.0)", "r@(0.0, 2.0)", "b@(0.0, 3.0)"}));
    Tile* button = TileAt(1, 2);
    ASSERT_NE(button->movableEmissive, nullptr);
    // A black emission colour is the ring unlit, so the picture has been reset as well as the
    // match.
    EXPECT_TRUE(Same(button->movableEmissive->GetMaterial().GetColor("_EmissionColor"),
                     ColorRGBA::Black()));
    EXPECT_EQ(board().tilesContainer->ChildCount(), board().tiles.size());
}

// J and K go one level back and forward from the stored progress and save the result, Z and X undo
// and redo, and V ends the level as won. At either end of the list or of the history a key leaves
// things as they are.
TEST_F(BoardManagerTest, PlayTestKeysChangeTheLevelEndItAndStepThroughTheHistory) {
    Build(kLevels);
    game().playTestMode = true;
    BoardEvents events;
    const auto level = [this] { return board().model->id; };
    const auto progress = [] { return DataManager::Instance->CurrentLevel(); };

    // Before any board J, K, Z and X do nothing.
    for (::Key k : {Key::J, Key::K, Key::Z, Key::X}) Key(k);
    EXPECT_TRUE(events.lines.empty());
    EXPECT_EQ(board().model, nullptr);

    Load(3);
    // Set apart from the level on the board to show which of the two J starts from: 7 leads to 6,
    // whereas the board's level 3 would have led to 2.
    prefs.SetInt("UserLevel", 7);
    events.lines.clear();
    Key(Key::J);  // from the progress, not from the level on the board
    EXPECT_EQ(progress(), 6);
    EXPECT_EQ(level(), 6);
    ASSERT_GE(events.lines.size(), 2u);
    EXPECT_EQ(events.lines[0], "OnLevelRestart");
    EXPECT_EQ(events.lines[1], "OnBoardLoaded");

    // The lower end: from level 1 there is nothing to go back to, so J keeps both the progress and
    // the board at 1. The same is checked for K at 8, the last level.
    prefs.SetInt("UserLevel", 1);
    Key(Key::J);
    EXPECT_EQ(progress(), 1);
    EXPECT_EQ(level(), 1);
    prefs.SetInt("UserLevel", 8);
    Key(Key::K);
    EXPECT_EQ(progress(), 8);
    EXPECT_EQ(level(), 8);

    Load(6);
    Move({0, 2}, {3, 2});
    Key(Key::Z);
    EXPECT_EQ(board().currentTurn, 0);
    EXPECT_EQ(Placement(), (Lines{"k@(0.0, 0.0)", "r@(0.0, 2.0)"}));
    Key(Key::Z);  // nothing left to undo
    EXPECT_EQ(board().currentTurn, 0);
    Key(Key::X);
    EXPECT_EQ(board().currentTurn, 1);
    EXPECT_EQ(Placement(), (Lines{"k@(0.0, 0.0)", "r@(3.0, 2.0)"}));
    Key(Key::X);  // nothing left to redo
    EXPECT_EQ(board().currentTurn, 1);

    events.lines.clear();
    // Ends the level at once, with no walk to wait for, and reports it as a win with the single
    // move that redo had restored.
    Key(Key::V);
    ASSERT_GE(events.lines.size(), 3u);
    EXPECT_EQ(Lines(events.lines.begin(), events.lines.begin() + 3),
              (Lines{"OnLevelEnd ZVB1.6 True 1", "OnLevelEnded 6",
                     "PublisherAnalytics LevelComplete 6 1"}));
    EXPECT_EQ(progress(), 8);  // no walk, no progress change
}

// One move is made first so that Z would have something to undo. The turn, the level and the empty
// event list together show that none of the five keys got through.
TEST_F(BoardManagerTest, PlayTestKeysAreDeadOutsidePlayTestMode) {
    Build(kLevels);
    Load(6);
    Move({0, 2}, {3, 2});
    BoardEvents events;
    for (::Key k : {Key::J, Key::K, Key::V, Key::Z, Key::X}) Key(k);
    EXPECT_TRUE(events.lines.empty());
    EXPECT_EQ(board().currentTurn, 1);
    EXPECT_EQ(board().model->id, 6);
}

}  // namespace
