#include <gtest/gtest.h>

#include "app/BoardFraming.h"
#include "app/Board3dLooks.h"
#include "engine/render/Camera.h"
#include "engine/render/OrbitCamera.h"
#include "engine/ui/RectTransform.h"
#include "play/GameSceneFixture.h"

namespace {

struct Case {
    const char* name;
    float w, h, floor, aspect, top, bottom;
    float size;  // expected half height of the view
};

// A 720-pixel-tall screen; the board's centre at y = 0.
TEST(BoardFraming, TheViewGrowsOnlyWhenTheBoardWouldNotFit) {
    const float margin = 0.5f;
    const Case cases[] = {
        {"small board: the floor holds", 3, 2, 4.0f, 16.0f / 9.0f, 0, 0, 4.0f},
        {"tall board under the HUD", 4, 7, 4.375f, 16.0f / 9.0f, 108, 120,
         (7 + 1) / (1 - 228.0f / 720) / 2},
        {"wide board in a tall window", 8, 3, 4.0f, 9.0f / 16.0f, 0, 0,
         (8 + 1) / (9.0f / 16.0f) / 2},
        {"bars covering nearly all: at least half the screen stays", 3, 3, 1.0f, 1.0f, 300, 300,
         (3 + 1) / 0.5f / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto f =
            BoardFraming::Frame(c.w, c.h, 0.0f, c.floor, c.aspect, 720.0f, c.top, c.bottom, margin);
        EXPECT_NEAR(f.orthographicSize, c.size, 1e-4);
    }
}

TEST(BoardFraming, TheBoardSitsInTheMiddleOfTheFreeBand) {
    // 100 px covered on top, 200 at the bottom of 800: the band's middle is 50 px above the
    // screen's, so the camera looks 50/400 of a half height below the board's centre.
    const auto f = BoardFraming::Frame(3, 3, 2.0f, 4.0f, 1.0f, 800.0f, 100.0f, 200.0f, 0.0f);
    EXPECT_NEAR(f.cameraY, 2.0f - (50.0f / 400.0f) * f.orthographicSize, 1e-4);
    const auto even = BoardFraming::Frame(3, 3, 2.0f, 4.0f, 1.0f, 800.0f, 100.0f, 100.0f, 0.0f);
    EXPECT_NEAR(even.cameraY, 2.0f, 1e-5);
}

// The board's place does not hang on the text above it: the first level's two-line
// teaching line gives way to the one-line moves line with the first move, and the board
// stays where it was, flat and 3D.
class BoardFramingTextTest : public GameSceneFixture {};

TEST_F(BoardFramingTextTest, TheBoardStaysPutWhenTheTeachingLineGivesWayToTheMoves) {
    for (const bool threeD : {false, true}) {
        SCOPED_TRACE(threeD ? "3D" : "flat");
        Build(R"({"levels": [{"id": 1, "board": "kr.t\nxxxx"}]})", threeD);
        scene().SetScreenSize({1280, 720});
        Load(1);
        Advance(1.0);
        Camera& camera = *Camera::main;
        const Vec3 before = camera.gameObject().LocalPosition();
        const float sizeBefore = camera.orthographicSize;
        const Vec2 shiftBefore = camera.lensShift;
        Click(1, 0);
        Click(2, 0);
        ASSERT_EQ(board().currentTurn, 1);
        Advance(1.0);
        const Vec3 after = camera.gameObject().LocalPosition();
        EXPECT_NEAR(after.x, before.x, 1e-4);
        EXPECT_NEAR(after.y, before.y, 1e-4);
        EXPECT_NEAR(after.z, before.z, 1e-4);
        EXPECT_NEAR(camera.orthographicSize, sizeBefore, 1e-4);
        EXPECT_NEAR(camera.lensShift.y, shiftBefore.y, 1e-4);
    }
}

// The 3D board under its orbit camera: every tile's top and foot, and every piece's head,
// shows between the HUD's top and bottom bars and inside the window, in landscape and
// portrait, at the home view, zoomed in as far as the zoom goes and turned.
class BoardFraming3dTest : public GameSceneFixture {};

TEST_F(BoardFraming3dTest, TheWholeBoardStaysClearOfTheHudAtEveryZoom) {
    Build(R"({"levels": [{"id": 1, "board": "k...p\n.....\n..x..\n.....\nr...t"}]})", true);
    const BoardFraming* framing = Camera::main->gameObject().GetComponent<BoardFraming>();
    ASSERT_NE(framing, nullptr);
    ASSERT_NE(framing->topBar, nullptr);
    ASSERT_NE(framing->bottomBar, nullptr);
    for (const Vec2 screen : {Vec2{1280, 720}, Vec2{540, 960}}) {
        scene().SetScreenSize(screen);
        Load(1);
        Advance(1.0);  // the camera's way home
        OrbitCamera& orbit = *board().cameraController;
        const struct {
            const char* name;
            float notches, yaw;
        } views[] = {{"home", 0, 0}, {"zoomed in", 30, 0}, {"zoomed in and turned", 30, 45}};
        for (const auto& v : views) {
            SCOPED_TRACE(std::string(screen.x > screen.y ? "landscape, " : "portrait, ") + v.name);
            orbit.yaw = v.yaw;
            orbit.Zoom(v.notches);
            Frame();
            const float top = framing->topBar->ScreenRect().Bottom();
            const float bottom = framing->bottomBar->ScreenRect().y;
            ASSERT_LT(top, bottom);
            std::vector<Vec3> points;
            for (Tile* tile : board().tiles)
                for (const float y : {Board3dLooks::kTileTop, -Board3dLooks::kTileDepth})
                    for (const float dx : {-0.5f, 0.5f})
                        for (const float dz : {-0.5f, 0.5f})
                            points.push_back(tile->gameObject().TransformPoint({dx, y, dz}));
            // The tallest model's head.
            for (Piece* piece : board().pieces)
                points.push_back(piece->gameObject().TransformPoint({0.0f, 1.25f, 0.0f}));
            for (const Vec3& world : points) {
                const Vec2 p = Camera::main->WorldToScreenPoint(world, screen);
                EXPECT_GT(p.y, top);
                EXPECT_LT(p.y, bottom);
                EXPECT_GT(p.x, 0.0f);
                EXPECT_LT(p.x, screen.x);
            }
        }
    }
}

}  // namespace
