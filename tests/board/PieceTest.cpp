#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/Piece.h"
#include "board/Tile.h"
#include "engine/render/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "play/GameSceneFixture.h"

namespace {

const std::string kOneLevel = R"({"levels": [{"id": 1, "board": "kt"}]})";

class PieceTest : public GameSceneFixture {};

TEST_F(PieceTest, FlatSelectDarkensTheSpriteKeepingItSolidAndDeselectRestoresTheFirstFrameColour) {
    Build(kOneLevel);
    Tile& tile = MakeTile({0, 0});
    Piece& piece = MakePiece("b", tile);
    ASSERT_NE(piece.pieceSprite, nullptr);
    EXPECT_EQ(piece.pieceSprite->sprite, DataManager::Instance->GetPieceStyle("b")->sprite);
    piece.pieceSprite->color = {1, 1, 1, 1};
    Frame();  // the resting colour is taken on the first frame

    piece.Select();
    EXPECT_TRUE(piece.Selected());
    EXPECT_TRUE(Same(piece.pieceSprite->color, {0.8f, 0.8f, 0.8f, 1.0f}));  // never see-through
    piece.Select();  // darkens whatever it shows now
    EXPECT_TRUE(Same(piece.pieceSprite->color, {0.64f, 0.64f, 0.64f, 1.0f}));
    piece.Deselect(false);
    EXPECT_FALSE(piece.Selected());
    EXPECT_TRUE(Same(piece.pieceSprite->color, {1, 1, 1, 1}));
}

// A restart rebuilds the board in the tween step of a frame, so its pieces start on the next
// frame, after that frame's clicks: a piece picked in that very click must still go back
// to its own colour when released.
TEST_F(PieceTest, FlatPiecePickedBeforeItsFirstFrameReturnsToItsRestingColour) {
    Build(R"({"levels": [{"id": 1, "board": "kxxt\nxxxx\nr..."}]})");
    Load(1);
    const ColorRGBA resting = TileAt(0, 2)->CurrentPiece()->pieceSprite->color;
    bool rebuilt = false;
    Subscription sub = BoardManager::OnBoardLoaded.Subscribe([&] { rebuilt = true; });
    board().RestartLevel();
    for (int i = 0; i < 60 && !rebuilt; ++i) Frame();
    ASSERT_TRUE(rebuilt);
    Piece* rook = TileAt(0, 2)->CurrentPiece();
    Click(0, 2);  // the next frame's press comes before the new pieces start
    ASSERT_TRUE(rook->Selected());
    Frame();
    Click(0, 2);
    ASSERT_FALSE(rook->Selected());
    EXPECT_TRUE(Same(rook->pieceSprite->color, resting));
}

TEST_F(PieceTest, ThreeDGlowSetsOnlyTheExactKingApart) {
    struct Case {
        std::string code;
        bool king;
    };
    Build(kOneLevel, true);
    // An upper-case letter has no style of its own in the catalogue; lend it the king's model
    // so its looks can be seen.
    PieceStyleModel upper = *DataManager::Instance->GetPieceStyle("k");
    upper.code = "K";
    DataManager::Instance->pieceStyles.push_back(upper);

    for (const Case& c : {Case{"k", true}, Case{"K", false}, Case{"r", false}}) {
        SCOPED_TRACE(c.code);
        Tile& tile = MakeTile({0, 0});
        sounds.clear();
        Piece& piece = MakePiece(c.code, tile);
        ASSERT_NE(piece.piece, nullptr);
        ASSERT_NE(piece.pieceRenderer, nullptr);
        EXPECT_EQ(piece.piece->Parent(), &piece.gameObject());
        EXPECT_TRUE(Near(piece.piece->LocalPosition(), {0, 0, 0}));
        Material& glow = piece.pieceRenderer->GetMaterial();
        const ColorRGBA resting = c.king ? piece.KingLocked : piece.DefaultColor;
        const ColorRGBA selected = c.king ? piece.KingUnlocked : piece.SelectedColor;
        EXPECT_TRUE(Same(glow.GetColor("_EmissionColor"), resting));
        EXPECT_TRUE(sounds.empty());  // building the look is silent

        piece.Select();
        EXPECT_TRUE(Same(glow.GetColor("_EmissionColor"), selected));
        piece.Deselect(false);
        EXPECT_TRUE(Same(glow.GetColor("_EmissionColor"), resting));
    }
}

TEST_F(PieceTest, SelectAndReleaseSounds) {
    for (bool threeD : {false, true}) {
        SCOPED_TRACE(threeD ? "3D" : "flat");
        Build(kOneLevel, threeD);
        Tile& tile = MakeTile({0, 0});
        Piece& piece = MakePiece("n", tile);
        sounds.clear();
        piece.Select();
        EXPECT_EQ(sounds, std::vector<std::string>{"SFX_PiecePick"});
        piece.Deselect(false);
        EXPECT_EQ(sounds, std::vector<std::string>{"SFX_PiecePick"});
        piece.Select();
        piece.Deselect(true);
        EXPECT_EQ(sounds,
                  (std::vector<std::string>{"SFX_PiecePick", "SFX_PiecePick", "SFX_PieceRelease"}));
        piece.Deselect(true);  // released again: the sound plays regardless
        EXPECT_EQ(sounds.back(), "SFX_PieceRelease");
        EXPECT_EQ(sounds.size(), 4u);
    }
}

TEST_F(PieceTest, PickTargetAndParticlesSwitchInBothModes) {
    for (bool threeD : {false, true}) {
        SCOPED_TRACE(threeD ? "3D" : "flat");
        Build(kOneLevel, threeD);
        Tile& tile = MakeTile({0, 0});
        Piece& piece = MakePiece("q", tile);
        ASSERT_NE(piece.pieceCollider, nullptr);
        ASSERT_NE(piece.particles, nullptr);
        EXPECT_TRUE(piece.pieceCollider->gameObject().IsDescendantOf(piece.gameObject()) ||
                    &piece.pieceCollider->gameObject() == &piece.gameObject());
        piece.Disable();
        EXPECT_FALSE(piece.pieceCollider->enabled());
        piece.Enable();
        EXPECT_TRUE(piece.pieceCollider->enabled());
        piece.StopParticles();
        EXPECT_FALSE(piece.particles->gameObject().ActiveSelf());
        piece.StartParticles();
        EXPECT_TRUE(piece.particles->gameObject().ActiveSelf());
    }
}

}  // namespace
