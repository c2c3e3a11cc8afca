/*
 * Follows a tile through its life on the board: placing itself, sliding, holding and giving up a
 * piece, acting as a trigger, reacting to a click and carrying the goal marker. Most tests call
 * Build for a fresh scene, make tiles and pieces by hand, then compare the tile's logical state
 * with what the scene shows. The two can differ for a while: coordinates change at once, but
 * positions follow a tween and the goal's look waits for a frame. Where flat and 3D modes differ,
 * the test runs once for each.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/Goal.h"
#include "board/Piece.h"
#include "board/Tile.h"
#include "engine/render/MeshRenderer.h"
#include "level/MovableModel.h"
#include "play/GameSceneFixture.h"

namespace {

const std::string kOneLevel = R"({"levels": [{"id": 1, "board": "kt"}]})";

class TileTest : public GameSceneFixture {};

// Rows grow downwards on the board, so row 3 becomes -3: on y in flat mode, giving (2, -3, 0), and
// on z in 3D, giving (2, 0, -3).
TEST_F(TileTest, PlacesItselfAndSnapsItsPieceOnTheModesAxes) {
    struct Case {
        bool threeD;
        Vec3 tile;
        Vec3 piece;
    };
    for (const Case& c :
         {Case{false, {2, -3, 0}, {0, 0, -1}}, Case{true, {2, 0, -3}, {0, 0.1f, 0}}}) {
        SCOPED_TRACE(c.threeD ? "3D" : "flat");
        // Each pass builds anew, so tile and piece references are taken after this call and not
        // carried over from the previous pass.
        Build(kOneLevel, c.threeD);
        Tile& tile = MakeTile({2, 3}, false);
        EXPECT_EQ(tile.Coordinates(), Vec2(2, 3));
        EXPECT_TRUE(Near(tile.gameObject().LocalPosition(), c.tile));
        Piece& piece = MakePiece("r", tile);
        // Knocks the piece off on all three axes, so the check below fails if MovePiece leaves one
        // of them alone.
        piece.gameObject().SetLocalPosition({5, 5, 5});
        tile.MovePiece();
        EXPECT_TRUE(Near(piece.gameObject().LocalPosition(), c.piece));
    }
}

// The step is given in screen directions, with up positive, while rows count downwards, so its y
// is subtracted: (4, 5) by (0, 2) ends on row 5 - 2 = 3, and (4, 5) by (-1, -1) ends on (3, 6).
TEST_F(TileTest, SquareChangesAtOnceAndTheTweenShowsTheWay) {
    struct Case {
        bool threeD;
        Vec2 start, by, end;
        Vec3 endPosition;
    };
    const Case cases[] = {
        {false, {4, 5}, {0, 2}, {4, 3}, {4, -3, 0}},
        {true, {4, 5}, {0, 2}, {4, 3}, {4, 0, -3}},
        // Screen down-left: one column left, one row further down the board.
        {false, {4, 5}, {-1, -1}, {3, 6}, {3, -6, 0}},
        {true, {2, 2}, {-1, -1}, {1, 3}, {1, 0, -3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(text::ToText(c.by) + (c.threeD ? " 3D" : " flat"));
        Build(kOneLevel, c.threeD);
        Tile& tile = MakeTile(c.start);
        const Vec3 from = tile.gameObject().LocalPosition();
        TweenHandle slide = tile.MoveBy(c.by, 0.5f);
        EXPECT_TRUE(slide.IsPending());
        EXPECT_EQ(tile.Coordinates(), c.end);  // the match moved it; the scene catches up
        // Half of the 0.5 second slide, so the tile must be at neither end.
        Advance(0.25);
        EXPECT_FALSE(Near(tile.gameObject().LocalPosition(), from));  // on its way
        EXPECT_FALSE(Near(tile.gameObject().LocalPosition(), c.endPosition));
        // Brings the total to 0.55 seconds, just past the end of the slide, where the tile must
        // sit exactly on its square.
        Advance(0.3);
        EXPECT_FALSE(slide.IsPending());
        EXPECT_EQ(tile.Coordinates(), c.end);
        EXPECT_TRUE(Near(tile.gameObject().LocalPosition(), c.endPosition));
    }
}

// The result says whether the trigger accepted the piece, not whether it is now on. A matching
// piece gives true on both calls, while the active state goes on and then off again; a wrong piece
// gives false twice and leaves the ring black.
TEST_F(TileTest, TriggerFiresForItsKindOrAnyAndTogglesTheRing) {
    struct Case {
        PieceType::PieceList kind;
        std::string code;  // empty: no piece on the tile
        bool fires;
    };
    const Case cases[] = {
        {PieceType::PieceList::Knight, "n", true},
        {PieceType::PieceList::Knight, "b", false},
        {PieceType::PieceList::Any, "b", true},
        {PieceType::PieceList::Any, "k", true},
        // An Any trigger does not ask for the piece.
        {PieceType::PieceList::Any, "", true},
        {PieceType::PieceList::Hook, "q", false},
    };
    Build(kOneLevel);
    for (const Case& c : cases) {
        SCOPED_TRACE(ToText(c.kind) + " with '" + c.code + "'");
        MovableModel model;
        model.targetPiece = c.kind;
        Tile& tile = MakeTile({1, 1}, true);
        tile.SetAsMovable(&model);
        EXPECT_FALSE(tile.TriggerActive());
        ASSERT_NE(tile.movableEmissive, nullptr);
        ASSERT_NE(tile.movableTop, nullptr);
        Material& ring = tile.movableEmissive->GetMaterial();
        // The ring starts dark, while the icon on top has its colour from the start.
        EXPECT_TRUE(Same(ring.GetColor("_EmissionColor"), ColorRGBA::Black()));
        EXPECT_TRUE(
            Same(tile.movableTop->GetMaterial().GetColor("_EmissionColor"), tile.pieceColor));
        if (!c.code.empty()) MakePiece(c.code, tile);
        // Drops sounds made while the tile and piece were set up, so the list below holds just
        // those of the first press.
        sounds.clear();

        EXPECT_EQ(tile.TriggerMovable(), c.fires);
        EXPECT_EQ(tile.TriggerActive(), c.fires);
        EXPECT_TRUE(
            Same(ring.GetColor("_EmissionColor"), c.fires ? tile.activeColor : ColorRGBA::Black()));
        EXPECT_EQ(sounds, c.fires ? std::vector<std::string>{"SFX_TriggerPress"}
                                  : std::vector<std::string>{});

        // A second press by the same piece switches the trigger off, yet still reports that it
        // fired.
        EXPECT_EQ(tile.TriggerMovable(), c.fires);
        EXPECT_FALSE(tile.TriggerActive());
        EXPECT_TRUE(Same(ring.GetColor("_EmissionColor"), ColorRGBA::Black()));
    }
}

// A piece passed in takes the place of the tile's own in the check. The knight standing here fails
// a Bishop trigger, but the bishop passes although it stands on (3, 3).
TEST_F(TileTest, TriggerChecksTheGivenPieceNotItsOwn) {
    Build(kOneLevel);
    MovableModel model;
    model.targetPiece = PieceType::PieceList::Bishop;
    Tile& tile = MakeTile({0, 0});
    tile.SetAsMovable(&model);
    MakePiece("n", tile);
    Tile& other = MakeTile({3, 3});
    Piece& bishop = MakePiece("b", other);
    EXPECT_FALSE(tile.TriggerMovable());
    EXPECT_TRUE(tile.TriggerMovable(&bishop));
    // Still on after two calls, because the refused one did not toggle anything.
    EXPECT_TRUE(tile.TriggerActive());
    Tile& plain = MakeTile({2, 2});
    EXPECT_FALSE(plain.TriggerMovable(&bishop));  // no trigger at all
}

// A trigger kind is turned into a piece code to find its icon. Hook uses the rook's "r", and Any,
// which has no piece of its own, borrows the pawn's "p".
TEST_F(TileTest, TriggerIconShowsTheStyleOfItsKindAndAnyShowsThePawn) {
    Build(kOneLevel);
    const std::pair<PieceType::PieceList, std::string> cases[] = {
        {PieceType::PieceList::Knight, "n"},
        {PieceType::PieceList::Hook, "r"},
        {PieceType::PieceList::Any, "p"}};
    for (const auto& [kind, code] : cases) {
        SCOPED_TRACE(code);
        MovableModel model;
        model.targetPiece = kind;
        Tile& tile = MakeTile({0, 0}, false);
        tile.SetAsMovable(&model);
        ASSERT_NE(tile.movableTop, nullptr);
        const PieceStyleModel* style = DataManager::Instance->GetPieceStyle(code);
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(tile.movableTop->GetMaterial().GetTexture("_EmissionMap"), style->movableIcon);
    }
}

TEST_F(TileTest, ClickSelectsUnlessTheTileHoldsTheKingOrIsEmpty) {
    struct Case {
        std::string name;
        std::string code;  // empty: no piece
        bool markEmpty;
        bool selects;
    };
    // A tile without a piece can still be selected; it is the mark set by SetAsEmpty that refuses
    // the click.
    const Case cases[] = {
        {"king", "k", false, false},
        {"empty", "", true, false},
        // Only the exact code "k" is the king.
        {"upper-case K", "K", false, true},
        {"rook", "r", false, true},
        {"free tile", "", false, true},
    };
    Build(kOneLevel);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tile& tile = MakeTile({1, 0});
        if (!c.code.empty()) MakePiece(c.code, tile);
        if (c.markEmpty) tile.SetAsEmpty({1, 0});
        // Declared before the subscription, so the list outlives the handle whose callback writes
        // to it by reference.
        std::vector<Tile*> selected;
        Subscription sub = Tile::OnSelect.Subscribe([&](Tile* t) { selected.push_back(t); });
        // Clears what the setup logged, so the click's own line is the only one expected.
        log.Clear();
        tile.OnMouseDown();
        // The line is logged for refused clicks too, so it does not show that a tile was selected.
        EXPECT_EQ(log.All(), std::vector<std::string>{"Piece Click"});
        EXPECT_EQ(selected, c.selects ? std::vector<Tile*>{&tile} : std::vector<Tile*>{});
    }
}

// Removing a piece hands it to the caller and frees the square, but does not destroy or move it.
// Asking an empty tile gives null, both before a piece arrives and after it has left.
TEST_F(TileTest, RemovePieceHandsBackThePieceOnceAndLeavesItInPlace) {
    Build(kOneLevel);
    Tile& tile = MakeTile({0, 0});
    EXPECT_EQ(tile.RemovePiece(), nullptr);
    Piece& piece = MakePiece("q", tile);
    EXPECT_EQ(piece.gameObject().Parent(), &tile.gameObject());
    const Vec3 world = piece.gameObject().WorldPosition();
    EXPECT_EQ(tile.RemovePiece(), &piece);
    EXPECT_FALSE(tile.HasPiece());
    EXPECT_TRUE(tile.IsWalkable());
    EXPECT_EQ(tile.RemovePiece(), nullptr);
    EXPECT_TRUE(Near(piece.gameObject().WorldPosition(), world));

    // Placing keeps the piece where it stands in the world until the tile snaps it.
    Tile& other = MakeTile({3, 1});
    // Changes the parent and the square but not the world position, so the piece's local position
    // has to change to make up for the new parent. MovePiece is the separate step that centres it.
    other.PlacePiece(&piece);
    EXPECT_EQ(piece.gameObject().Parent(), &other.gameObject());
    EXPECT_TRUE(Near(piece.gameObject().WorldPosition(), world));
    EXPECT_FALSE(other.IsWalkable());
    // The piece answers with the square of the tile it now belongs to.
    EXPECT_EQ(piece.GetCoordinates(), Vec2(3, 1));
}

TEST_F(TileTest, GoalMarkerIsLockedUntilItLightsUp) {
    for (bool threeD : {false, true}) {
        SCOPED_TRACE(threeD ? "3D" : "flat");
        Build(kOneLevel, threeD);
        Tile& tile = MakeTile({1, 0}, false, true);
        tile.SetAsGoal();
        EXPECT_TRUE(tile.Target());
        ASSERT_NE(tile.goalTile, nullptr);
        // The goal marker takes over as the tile's current look, so code that uses currentTile
        // reaches the marker's object.
        EXPECT_EQ(tile.currentTile, &tile.goalTile->gameObject());
        Frame();  // the marker builds its look on its first frame
        Goal& goal = *tile.goalTile;
        ASSERT_NE(goal.renderer, nullptr);
        EXPECT_TRUE(Same(goal.renderer->GetMaterial().GetColor("_EmissionColor"), goal.locked));
        EXPECT_EQ(goal.renderer->GetMaterial().GetTexture("_EmissionMap"), goal.icon);
        tile.ActivateGoal();
        EXPECT_TRUE(Same(goal.renderer->GetMaterial().GetColor("_EmissionColor"), goal.unlocked));
    }
}

// Here the marker is lit before its renderer has been checked or a frame has run. The lit state
// must be remembered, because building the look on the first frame would otherwise show the locked
// colour.
TEST_F(TileTest, GoalLitBeforeItsFirstFrameStaysLit) {
    Build(kOneLevel);
    Tile& tile = MakeTile({1, 0}, false, true);
    tile.SetAsGoal();
    tile.ActivateGoal();
    Frame();
    ASSERT_NE(tile.goalTile->renderer, nullptr);
    EXPECT_TRUE(Same(tile.goalTile->renderer->GetMaterial().GetColor("_EmissionColor"),
                     tile.goalTile->unlocked));
}

}  // namespace

namespace {

// A trigger on the goal square is legal data (it never fires): the goal keeps its marker,
// and lighting it after the frame's destruction pass touches a live object.
TEST_F(TileTest, TriggerOnTheGoalKeepsTheMarkerAlive) {
    Build(kOneLevel, true);
    Tile& tile = MakeTile({1, 0}, false, true);
    tile.SetAsGoal();
    MovableModel model;
    model.targetPiece = PieceType::PieceList::Any;
    // Making the tile a trigger must not replace the goal's look: the marker would then be
    // destroyed at the end of the frame, and both goalTile and currentTile would point to a dead
    // object.
    tile.SetAsMovable(&model);
    Frame();  // destroyed looks go at the end of the frame
    EXPECT_TRUE(tile.HasMovable());
    ASSERT_NE(tile.goalTile, nullptr);
    EXPECT_EQ(tile.currentTile, &tile.goalTile->gameObject());
    EXPECT_FALSE(tile.currentTile->IsBeingDestroyed());
    tile.ActivateGoal();
    EXPECT_TRUE(tile.goalTile->IsLit());
}

}  // namespace
