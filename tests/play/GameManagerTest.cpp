/*
 * Plays the board through tile clicks and checks what the game manager makes of them: a first
 * click selects a piece, a second click on it releases it, and a click elsewhere tries a move.
 * Results are read from the selection, the colliders, the sounds, the log and the EndTurn event,
 * which an accepted move raises and a refused one does not. The last tests cover what outlives a
 * single move: the gameplay flag, a selection left from a replaced board, and the step to the next
 * level or the outro.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/Piece.h"
#include "board/Tile.h"
#include "engine/render/BoxCollider.h"
#include "engine/ui/CanvasGroup.h"
#include "play/GameSceneFixture.h"
#include "screens/outro/Outro.h"

namespace {

using Lines = std::vector<std::string>;
using ::testing::StartsWith;

// A rook and a bishop on row 2; the king is walled off from the goal, so no move completes.
const std::string kLevels = R"({"levels": [
  {"id": 1, "board": "kxxt\nxxxx\nr.b."},
  {"id": 2, "board": "kxxt\nxxxx\nr..."}
]})";

class GameManagerTest : public GameSceneFixture {
protected:
    void SetUp() override {
        Build(kLevels);
        Load(1);
        // These pointers belong to level 1's board. A test that loads another level has to fetch
        // its pieces again through TileAt.
        rook = TileAt(0, 2)->CurrentPiece();
        bishop = TileAt(2, 2)->CurrentPiece();
        // The handler samples colliders and selection while the event is being raised, because
        // checks made after Click returns could not tell whether the pieces were released before
        // or after the turn was handed on.
        turns = GameManager::EndTurn.Subscribe([this](Tile* source, Tile* target,
                                                      const std::vector<Vec2>& path) {
            std::string line = text::ToText(source->Coordinates()) + " -> " +
                               text::ToText(target->Coordinates()) + " " + text::ToText(path);
            endTurns.push_back(line);
            clickableAtTurn = rook->pieceCollider->enabled() && bishop->pieceCollider->enabled();
            selectedAtTurn = rook->Selected() || bishop->Selected();
        });
        // Drops what loading produced, so the tests can compare whole lists of sounds and log
        // lines.
        sounds.clear();
        log.Clear();
    }

    // The lines of the move check, without the tile's own click line.
    Lines MoveChecks() const {
        Lines out;
        for (const auto& line : log.Infos())
            if (line.rfind("Piece can move", 0) == 0) out.push_back(line);
        return out;
    }

    Piece* rook = nullptr;
    Piece* bishop = nullptr;
    Lines endTurns;
    // Both start at the opposite of what a legal move must give, so a handler that never runs
    // fails the test.
    bool clickableAtTurn = false, selectedAtTurn = true;
    Subscription turns;
};

TEST_F(GameManagerTest, ClickingThePieceTwiceSelectsAndReleasesIt) {
    Click(0, 2);
    EXPECT_EQ(game().selectedTile.Get(), TileAt(0, 2));
    EXPECT_TRUE(rook->Selected());
    EXPECT_TRUE(rook->pieceCollider->enabled());
    // Selecting switches off the other piece's collider but leaves the selected one's on, and the
    // release turns the other back on.
    EXPECT_FALSE(bishop->pieceCollider->enabled());
    EXPECT_EQ(sounds, Lines{"SFX_PiecePick"});

    Click(0, 2);
    EXPECT_EQ(game().selectedTile.Get(), nullptr);
    EXPECT_FALSE(rook->Selected());
    EXPECT_TRUE(bishop->pieceCollider->enabled());
    EXPECT_EQ(sounds, (Lines{"SFX_PiecePick", "SFX_PieceRelease"}));
    EXPECT_TRUE(endTurns.empty());
    EXPECT_TRUE(MoveChecks().empty());
}

TEST_F(GameManagerTest, LegalMoveReleasesSilentlyAndHandsTheTurnOn) {
    Click(0, 2);
    Click(1, 2);
    // The closing number matches the squares covered: 1 here, and 2 and 3 for the longer rook
    // moves refused in the next test.
    EXPECT_EQ(MoveChecks(), Lines{"Piece can move from (0.0, 2.0) to (1.0, 2.0)? True True 1"});
    EXPECT_EQ(endTurns, Lines{"(0.0, 2.0) -> (1.0, 2.0) [(0.0, 2.0), (1.0, 2.0)]"});
    EXPECT_TRUE(clickableAtTurn);
    EXPECT_FALSE(selectedAtTurn);
    EXPECT_EQ(game().selectedTile.Get(), nullptr);
    EXPECT_EQ(sounds, (Lines{"SFX_PiecePick", "SFX_PieceMove"}));  // no release sound
    EXPECT_EQ(Placement(), (Lines{"k@(0.0, 0.0)", "r@(1.0, 2.0)", "b@(2.0, 2.0)"}));
    EXPECT_EQ(board().currentTurn, 1);
}

TEST_F(GameManagerTest, RefusedMovesKeepTheSelection) {
    struct Case {
        Vec2 from, to;
        std::string check;
    };
    const Case cases[] = {
        // Onto the other piece: the selection does not switch.
        {{0, 2}, {2, 2}, "Piece can move from (0.0, 2.0) to (2.0, 2.0)? True False 2"},
        // Through the other piece.
        {{0, 2}, {3, 2}, "Piece can move from (0.0, 2.0) to (3.0, 2.0)? True False 3"},
        // Not the bishop's way.
        {{2, 2}, {3, 2}, "Piece can move from (2.0, 2.0) to (3.0, 2.0)? False"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.check);
        Click(c.from.x, c.from.y);
        Tile* selected = TileAt(c.from.x, c.from.y);
        // Clears the line logged by earlier clicks, so exactly one move check is expected from the
        // target click.
        log.Clear();
        Click(c.to.x, c.to.y);
        ASSERT_EQ(MoveChecks().size(), 1u);
        // Matched as a prefix, since the bishop's case fixes the text only up to its first False.
        EXPECT_THAT(MoveChecks()[0], StartsWith(c.check));
        EXPECT_EQ(game().selectedTile.Get(), selected);
        EXPECT_TRUE(selected->CurrentPiece()->Selected());
        // The bishop may be selected only in the case that starts from its own tile.
        EXPECT_FALSE(bishop->Selected() && selected->CurrentPiece() != bishop);
        EXPECT_TRUE(endTurns.empty());
        Click(c.from.x, c.from.y);  // release for the next case
        ASSERT_EQ(game().selectedTile.Get(), nullptr);
    }
    // None of the three refusals may count as a turn.
    EXPECT_EQ(board().currentTurn, 0);
}

TEST_F(GameManagerTest, GoalIsNoTargetAndLogsNothingButTheClick) {
    Click(0, 2);
    log.Clear();
    Click(3, 0);
    // The whole log is compared, so even a refused move check would show up: the goal is turned
    // down before any check is logged.
    EXPECT_EQ(log.All(), Lines{"Piece Click"});
    EXPECT_EQ(game().selectedTile.Get(), TileAt(0, 2));
    EXPECT_TRUE(endTurns.empty());
}

TEST_F(GameManagerTest, ClicksWithoutASelectionOrWithTheFlagClearDoNothing) {
    Click(1, 2);  // a free tile, nothing selected
    Click(0, 0);  // the king
    EXPECT_EQ(game().selectedTile.Get(), nullptr);
    EXPECT_TRUE(MoveChecks().empty());

    game().ChangeGameplayStatus(false);
    Click(0, 2);
    EXPECT_EQ(game().selectedTile.Get(), nullptr);
    EXPECT_FALSE(rook->Selected());
    EXPECT_TRUE(sounds.empty());

    // With a selection made and the flag then cleared, a target click does nothing either.
    game().ChangeGameplayStatus(true);
    Click(0, 2);
    game().ChangeGameplayStatus(false);
    Click(1, 2);
    EXPECT_TRUE(MoveChecks().empty());
    EXPECT_TRUE(endTurns.empty());
}

TEST_F(GameManagerTest, SelectionFromAnOldBoardCountsAsNone) {
    Click(0, 2);
    Load(2);
    // Load replaces the tiles and runs a frame, after which Get() must give null for the old tile.
    // Otherwise the next click would be taken as a move from a square of the former board.
    EXPECT_EQ(game().selectedTile.Get(), nullptr);
    log.Clear();
    Click(0, 2);  // selects the new rook rather than trying a move
    EXPECT_TRUE(MoveChecks().empty());
    EXPECT_TRUE(TileAt(0, 2)->CurrentPiece()->Selected());
}

TEST_F(GameManagerTest, EndOfALevelLoadsTheNextOneAndAfterTheLastPlaysTheOutro) {
    board().EndLevel();
    EXPECT_FALSE(game().gameplayEnabled);
    // The flag drops at once, but the next board arrives only after the loading screen, so time
    // has to pass before the new model and the restored flag can be seen.
    Advance(3.0);  // behind the loading screen
    ASSERT_NE(board().model, nullptr);
    EXPECT_EQ(board().model->id, 2);
    EXPECT_TRUE(game().gameplayEnabled);

    ASSERT_NE(Outro::Instance, nullptr);
    ASSERT_NE(Outro::Instance->container, nullptr);
    // Read before the level ends, to have a starting value against which the outro's fade-in
    // shows.
    const float before = Outro::Instance->container->alpha;
    board().EndLevel();
    EXPECT_FALSE(game().gameplayEnabled);
    Advance(3.0);
    EXPECT_EQ(board().model->id, 2);  // nothing more to load
    // With no board left to load, nothing turns gameplay back on.
    EXPECT_FALSE(game().gameplayEnabled);
    EXPECT_GT(Outro::Instance->container->alpha, before);
}

}  // namespace
