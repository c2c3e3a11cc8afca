/*
 * Plays drags on a small board through the scene's pointer input and checks where the pieces
 * stand, what stays selected, what was heard and logged, and whether the 3D camera turned. The
 * fixture's Start builds and loads the board, Pixel turns a square into a screen point, and Drag
 * feeds the pointer in frame by frame. The tests then compare Placement, Selected, sounds and
 * MoveLog with what is expected. Start has to come first, because Pixel goes through the tiles and
 * main camera of the scene it builds.
 */
#include <cmath>

#include "board/Piece.h"
#include "board/Tile.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/OrbitCamera.h"
#include "engine/render/SpriteRenderer.h"
#include "play/GameSceneFixture.h"

namespace {

// The king is walled in, so no move ends the level. The rook may reach (1, 2) and (2, 2).
const char* const kLevels = R"({"levels": [{"id": 1, "board": "kxt\nxxa\nraa"}]})";

class BoardDragTest : public GameSceneFixture {
protected:
    // The sounds and the log are cleared last, so a test sees only what its own input caused and
    // not what building and loading left there. Tests call this again for each case to get a fresh
    // board.
    void Start(bool threeD = false) {
        Build(kLevels, threeD);
        Load(1);
        game().gameplayEnabled = true;
        scene().Find("OverlayCanvas")->SetActive(false);  // no title screen over the board
        sounds.clear();
        log.Clear();
    }
    // Projects the tile's own origin through the main camera, so the same square coordinates serve
    // the flat and the 3D board. The square must exist, since the tile is used without a check.
    Vec2 Pixel(float x, float y) {
        const Tile* tile = TileAt(x, y);
        return Camera::main->WorldToScreenPoint(tile->gameObject().TransformPoint({}),
                                                scene().ScreenSize());
    }
    // Down over one point, a few frames of moving, up over another.
    void Drag(Vec2 from, Vec2 to, bool touch = false) {
        // The press gets a frame of its own before the pointer moves, so the scene sees it at the
        // starting point.
        Input& in = scene().GetInput();
        in.MovePointer(from);
        in.PressPointer(from, touch);
        Frame();
        // Four equal steps: for a drag of 100 pixels the pointer stands at 25, 50, 75 and 100, so
        // it is already at the end when it is let go. With equal ends it never moves, which makes
        // a press and release in place.
        for (int i = 1; i <= 4; ++i) {
            in.MovePointer(from + (to - from) * (static_cast<float>(i) / 4.0f));
            Frame();
        }
        in.ReleasePointer(to, touch);
        Frame();
    }
    // Gives "-" when nothing is selected, otherwise the tile's coordinates as text, such as "(0.0,
    // 2.0)".
    std::string Selected() {
        const Tile* tile = game().selectedTile.Get();
        return tile == nullptr ? "-" : text::ToText(tile->Coordinates());
    }
    // The log of the moves alone: the level's own search (the walled-in king makes it
    // unwinnable) reports from its worker thread whenever it finishes.
    std::vector<std::string> MoveLog() {
        // Works on a copy, so the fixture's log keeps every line.
        std::vector<std::string> lines = log.All();
        std::erase_if(lines, [](const std::string& l) {
            return l.find("cannot be won from its start") != std::string::npos;
        });
        return lines;
    }
    std::vector<std::string> Moved() { return {"k@(0.0, 0.0)", "r@(1.0, 2.0)"}; }
    std::vector<std::string> Unmoved() { return {"k@(0.0, 0.0)", "r@(0.0, 2.0)"}; }
};

}  // namespace

TEST_F(BoardDragTest, ADragMovesAsTheTwoClicksWouldWithMouseOrFinger) {
    Start();
    Click(0, 2);
    Click(1, 2);
    Advance(0.5);
    ASSERT_EQ(Placement(), Moved());
    // Copied now because Start empties the sounds and the log at the top of each round below;
    // these are the yardstick for both kinds of drag.
    const std::vector<std::string> clickSounds = sounds, clickLog = MoveLog();

    for (bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "finger" : "mouse");
        Start();
        Drag(Pixel(0, 2), Pixel(1, 2), touch);
        Advance(0.5);
        EXPECT_EQ(Placement(), Moved());
        EXPECT_EQ(Selected(), "-");
        EXPECT_EQ(sounds, clickSounds);
        EXPECT_EQ(MoveLog(), clickLog);
    }
}

// Each case gets a fresh board, one drag and half a second to settle. A failed drop leaves the
// rook selected at (0, 2), while a completed move, or a press in place on a rook already picked
// up, leaves nothing selected.
TEST_F(BoardDragTest, WhereTheDragEndsDecidesWhatIsLeftSelected) {
    struct Case {
        const char* what;
        bool pickFirst;  // the rook is picked up before the drag
        Vec2 from, to;   // squares; (9, 9) is off the board
        bool touch;
        std::vector<std::string> placement;
        std::string selected;
    };
    const Vec2 off{9.0f, 9.0f};
    const Case cases[] = {
        {"let go on a square it may not reach",
         false,
         {0, 2},
         {2, 1},
         false,
         Unmoved(),
         "(0.0, 2.0)"},
        {"the same with a finger", false, {0, 2}, {2, 1}, true, Unmoved(), "(0.0, 2.0)"},
        {"let go off the board", false, {0, 2}, off, false, Unmoved(), "(0.0, 2.0)"},
        {"the picked-up piece dragged to a square",
         true,
         {0, 2},
         {2, 2},
         false,
         {"k@(0.0, 0.0)", "r@(2.0, 2.0)"},
         "-"},
        {"the picked-up piece pressed and let go in place",
         true,
         {0, 2},
         {0, 2},
         false,
         Unmoved(),
         "-"},
        {"a drag that starts on an empty square", false, {1, 2}, {0, 2}, false, Unmoved(), "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        if (c.pickFirst) Click(0, 2);
        const Vec2 from = Pixel(c.from.x, c.from.y);
        // Pixel needs a tile, and (9, 9) has none, so the off-board case uses a point one pixel in
        // from the screen's corner. It is recognised by x alone, so no real square in the table
        // may have x = 9.
        const Vec2 to = c.to.x == off.x ? Vec2{1.0f, 1.0f} : Pixel(c.to.x, c.to.y);
        Drag(from, to, c.touch);
        Advance(0.5);
        EXPECT_EQ(Placement(), c.placement);
        EXPECT_EQ(Selected(), c.selected);
    }
}

TEST_F(BoardDragTest, In3dADragOffAPieceTurnsTheBoardAndOneFromAPieceDoesNot) {
    Start(true);
    auto* orbit = Camera::main->gameObject().GetComponent<OrbitCamera>();
    ASSERT_NE(orbit, nullptr);
    // Both drags are compared with this one starting yaw: the first must leave it as it was, so
    // the second still starts from it.
    const float yaw = orbit->yaw;
    const Vec2 right{200.0f, 0.0f};
    Drag(Pixel(0, 2), Pixel(0, 2) + right);  // from the rook: no turn
    EXPECT_FLOAT_EQ(orbit->yaw, yaw);
    Drag(Pixel(2, 1), Pixel(2, 1) + right);  // from an empty square
    EXPECT_NE(orbit->yaw, yaw);
}

// While dragged, the piece rides under the pointer, picked up with its squares lit; let go
// on a square it may not reach, it glides back to its own square, on both boards.
TEST_F(BoardDragTest, TheDraggedPieceRidesUnderThePointerAndGlidesBackWhenLetGoElsewhere) {
    for (const bool threeD : {false, true}) {
        SCOPED_TRACE(threeD ? "3D" : "flat");
        Start(threeD);
        Input& in = scene().GetInput();
        const Vec2 from = Pixel(0, 2), away = Pixel(2, 1);
        // Halfway between the two squares' centres on screen, so a piece that stayed on its square
        // or snapped to the target would miss the 2 pixel tolerance below.
        const Vec2 between = from + (away - from) * 0.5f;
        in.MovePointer(from);
        in.PressPointer(from);
        Frame();
        in.MovePointer(between);
        Frame();
        // The tile at (0, 2) still holds the rook in the middle of the drag: only the drawn piece
        // follows the pointer. The pointer to it is kept for the checks after the release.
        Piece* rook = TileAt(0, 2)->CurrentPiece();
        ASSERT_NE(rook, nullptr);
        const Vec2 shown = Camera::main->WorldToScreenPoint(rook->gameObject().WorldPosition(),
                                                           scene().ScreenSize());
        EXPECT_NEAR(shown.x, between.x, 2.0f);
        EXPECT_NEAR(shown.y, between.y, 2.0f);
        EXPECT_EQ(Selected(), "(0.0, 2.0)");
        if (!threeD) {
            int lit = 0;
            SceneObject* dots = scene().FindRoot("MoveDots");
            // If there is no MoveDots object the loop does not run, lit stays 0 and the check
            // below fails instead of crashing.
            for (size_t i = 0; dots != nullptr && i < dots->ChildCount(); ++i)
                if (dots->Child(i).GetComponent<SpriteRenderer>()->enabled()) ++lit;
            EXPECT_EQ(lit, 2);  // (1, 2) and (2, 2)
        }

        in.MovePointer(away);
        Frame();
        in.ReleasePointer(away);
        Frame();
        // The board counts the rook as home one frame after the release, while the check below
        // still finds it drawn elsewhere.
        EXPECT_EQ(Placement(), Unmoved());
        const Vec3 rest = TileAt(0, 2)->PieceRestPosition();
        const Vec3 gliding = rook->gameObject().LocalPosition();
        // The offsets along the three axes are added up, so the check holds whichever way the
        // piece glides on either board.
        EXPECT_GT(std::abs(gliding.x - rest.x) + std::abs(gliding.y - rest.y) +
                      std::abs(gliding.z - rest.z),
                  0.05f)
            << "it jumped home instead of gliding";
        // The glide must be over within 0.3 seconds, as the position is then compared to 1e-4.
        Advance(0.3);
        const Vec3 home = rook->gameObject().LocalPosition();
        EXPECT_NEAR(home.x, rest.x, 1e-4);
        EXPECT_NEAR(home.y, rest.y, 1e-4);
        EXPECT_NEAR(home.z, rest.z, 1e-4);
    }
}
