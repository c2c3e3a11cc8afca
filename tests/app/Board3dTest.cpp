#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/Board3dLooks.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OrbitCamera.h"
#include "play/GameSceneFixture.h"

namespace {

// The king in the far left corner and a pawn below it: from every angle tested nothing
// stands in front of another square's centre.
const char* const kLevels = R"({"levels": [
    {"id": 1, "board": "k...\n....\np...\n...t"},
    {"id": 2, "board": "k.t\n.p."},
    {"id": 3, "board": ".r.\n.k.\n..t"}]})";

class Board3dTest : public GameSceneFixture {
protected:
    void SetUp() override {
        Build(kLevels, true);
        scene().SetScreenSize({1280, 720});
        // No intro or menus over the board: presses go to the board and the camera.
        scene().Find("Screens")->SetActive(false);
        Load(1);
        Advance(1.0);  // the camera's move to the board
    }

    OrbitCamera& Orbit() { return *board().cameraController; }

    // Presses and releases at the centre of a square's top as the camera shows it.
    void PressAt(Vec2 pixel) {
        scene().GetInput().MovePointer(pixel);
        scene().GetInput().PressPointer(pixel);
        Frame();
        scene().GetInput().ReleasePointer(pixel);
        Frame();
    }
    Vec2 PixelOf(Tile& tile) {
        const Vec3 top = tile.gameObject().TransformPoint({0, Board3dLooks::kTileTop, 0});
        return Camera::main->WorldToScreenPoint(top, scene().ScreenSize());
    }
};

TEST_F(Board3dTest, AClickPicksItsOwnSquareFromEveryAngle) {
    std::vector<Vec2> selected;
    Subscription sub =
        Tile::OnSelect.Subscribe([&](Tile* t) { selected.push_back(t->Coordinates()); });
    game().gameplayEnabled = false;  // tiles still report clicks, but nothing moves
    const struct { float yaw, pitch; } angles[] = {{0, 62}, {40, 85}, {-70, 25}};
    for (const auto& a : angles) {
        SCOPED_TRACE("yaw " + std::to_string(a.yaw) + " pitch " + std::to_string(a.pitch));
        Orbit().yaw = a.yaw;
        Orbit().pitch = a.pitch;
        Orbit().Apply();
        for (Tile* tile : board().tiles) {
            if (tile->HasPiece() && tile->CurrentPiece()->Code() == "k") continue;
            selected.clear();
            PressAt(PixelOf(*tile));
            EXPECT_EQ(selected, std::vector<Vec2>{tile->Coordinates()})
                << "clicked " << text::ToText(tile->Coordinates());
        }
    }
}

// The king stands between the camera and the rook's square. A click on his body is his
// square's, logged and dropped, never the square behind him that the player did not aim
// at; that square shows a rim beside him to click, from the lowest angle the camera allows
// to the highest.
TEST_F(Board3dTest, AClickOnTheKingIsHisOwnAndTheSquareHeHidesShowsARimBesideHim) {
    Load(3);
    Advance(1.0);
    std::vector<Vec2> selected;
    Subscription sub =
        Tile::OnSelect.Subscribe([&](Tile* t) { selected.push_back(t->Coordinates()); });
    game().gameplayEnabled = false;
    Tile* behind = TileAt(1, 0);
    Tile* king = TileAt(1, 1);
    ASSERT_NE(behind, nullptr);
    ASSERT_NE(king, nullptr);
    for (const float pitch : {Orbit().minPitch, 35.0f, Orbit().maxPitch}) {
        SCOPED_TRACE("pitch " + std::to_string(pitch));
        Orbit().pitch = pitch;
        Orbit().Apply();
        // His chest, a little above his square.
        const Vec2 body = Camera::main->WorldToScreenPoint(
            king->gameObject().TransformPoint({0, Board3dLooks::kTileTop + 0.7f, 0}),
            scene().ScreenSize());
        selected.clear();
        log.Clear();
        PressAt(body);
        EXPECT_TRUE(selected.empty()) << text::ToText(selected.empty() ? Vec2{} : selected[0]);
        EXPECT_TRUE(log.Contains("Piece Click"));
        // Some point of the hidden square's top still picks it.
        bool reached = false;
        for (float dx = -0.45f; dx <= 0.46f && !reached; dx += 0.15f)
            for (float dz = -0.45f; dz <= 0.46f && !reached; dz += 0.15f) {
                selected.clear();
                PressAt(Camera::main->WorldToScreenPoint(
                    behind->gameObject().TransformPoint({dx, Board3dLooks::kTileTop, dz}),
                    scene().ScreenSize()));
                reached = selected == std::vector<Vec2>{Vec2(1, 0)};
            }
        EXPECT_TRUE(reached) << "no part of the square behind the king takes a click";
    }
}

TEST_F(Board3dTest, DragsOrbitWithinTheTiltBoundsZoomStaysInRangeAndANewBoardEasesHome) {
    OrbitCamera& orbit = Orbit();
    const float home = orbit.pitch, far = orbit.maxDistance;
    // A press on the empty sky, dragged a long way down and to the right.
    scene().GetInput().MovePointer({40, 360});
    scene().GetInput().PressPointer({40, 360});
    Frame();
    scene().GetInput().MovePointer({340, 2000});
    Frame();
    EXPECT_TRUE(orbit.Dragging());
    EXPECT_NE(orbit.yaw, 0.0f);
    EXPECT_FLOAT_EQ(orbit.pitch, orbit.maxPitch);
    scene().GetInput().MovePointer({340, -4000});
    Frame();
    EXPECT_FLOAT_EQ(orbit.pitch, orbit.minPitch);
    scene().GetInput().ReleasePointer({340, -4000});
    Frame();
    EXPECT_FALSE(orbit.Dragging());

    for (int i = 0; i < 40; ++i) orbit.Zoom(1);
    EXPECT_NEAR(orbit.distance, far * orbit.zoomInShare, 1e-4);
    for (int i = 0; i < 40; ++i) orbit.Zoom(-1);
    EXPECT_NEAR(orbit.distance, far, 1e-4);
    orbit.Zoom(3);

    Load(2);
    Advance(1.0);
    EXPECT_NEAR(orbit.yaw, 0.0f, 1e-4);
    EXPECT_NEAR(orbit.pitch, home, 1e-4);
    EXPECT_NEAR(orbit.distance, orbit.maxDistance, 1e-4);
    EXPECT_LT(orbit.maxDistance, far);  // the smaller board is seen from closer
}

TEST_F(Board3dTest, MoveDotsAndTheSelectionLieOnTheTileTops) {
    Click(0, 2);  // the pawn
    Frame();
    SceneObject* hints = scene().FindRoot("MoveDots3d");
    ASSERT_NE(hints, nullptr);
    std::vector<Vec3> shown;
    for (size_t i = 0; i < hints->ChildCount(); ++i)
        if (hints->Child(i).GetComponent<MeshRenderer>()->enabled())
            shown.push_back(hints->Child(i).LocalPosition());
    ASSERT_EQ(shown.size(), 2u);  // the pawn's own square and the one it may step to
    const Vec3 from = TileAt(0, 2)->gameObject().TransformPoint({});
    const Vec3 to = TileAt(0, 1)->gameObject().TransformPoint({});
    for (const auto& [mark, square] : {std::pair{shown[0], from}, std::pair{shown[1], to}}) {
        EXPECT_NEAR(mark.x, square.x, 1e-4);
        EXPECT_NEAR(mark.z, square.z, 1e-4);
        EXPECT_GT(mark.y, Board3dLooks::kTileTop);
        EXPECT_LT(mark.y, Board3dLooks::kTileTop + 0.01f);
    }
}

// The trigger's ring lies flat on its block (not edge-on, where it shows as dashes) and
// its icon's top points away from the camera, so it reads upright.
TEST_F(Board3dTest, TriggerPartsLieFlatAndReadUpright) {
    Build(R"({"levels": [{"id": 1, "board": "k.t\nx..",
        "movables": [{"targetPiece": "Any", "trigger": {"x": 1, "y": 1},
                      "blocks": [{"steps": 1, "direction": "Down", "pieces": [{"x": 0, "y": 0}]}]}]}]})",
          true);
    Load(1);
    auto direction = [&](Tile* tile, const char* part, Vec3 local) {
        SceneObject* p = tile->gameObject().FindDescendant(part);
        if (p == nullptr) return Vec3{};
        const Vec3 d = p->TransformPoint(local) - p->TransformPoint({});
        return d * (1.0f / d.Magnitude());
    };
    Tile* trigger = TileAt(1, 1);
    EXPECT_TRUE(Near(direction(trigger, "MovableEmissive", {0, 0, -1}), {0, 1, 0}));
    EXPECT_TRUE(Near(direction(trigger, "MovableTop", {0, 0, -1}), {0, 1, 0}));
    EXPECT_TRUE(Near(direction(trigger, "MovableTop", {0, 1, 0}), {0, 0, 1}));
    EXPECT_TRUE(Near(direction(TileAt(2, 0), "GoalEmissive", {0, 1, 0}), {0, 0, 1}));
}

}  // namespace

namespace {

// The lit goal pulses only while something else animates; once everything rests its light
// holds still, so an idle board is never drawn again for it.
TEST_F(Board3dTest, TheLitGoalPulsesOnlyWhileSomethingAnimates) {
    Load(2);
    Tile* goal = TileAt(2, 0);
    ASSERT_NE(goal, nullptr);
    goal->ActivateGoal();
    SceneObject* base = goal->gameObject().FindDescendant("Base");
    ASSERT_NE(base, nullptr);
    auto glow = [&] { return base->GetComponent<MeshRenderer>()->sharedMaterial->emissionColor; };

    scene().Tweens().DelayedCall(nullptr, 1.0f, [] {});  // the king's walk, say
    std::vector<float> seen;
    for (int i = 0; i < 20; ++i) {
        Frame();
        seen.push_back(glow().r);
    }
    EXPECT_GT(*std::max_element(seen.begin(), seen.end()),
              *std::min_element(seen.begin(), seen.end()));

    for (int i = 0; i < 60 && scene().Tweens().PendingCount() > 0; ++i) Advance(0.5);
    ASSERT_EQ(scene().Tweens().PendingCount(), 0u);
    const ColorRGBA resting = glow();
    EXPECT_GT(resting.r, 0.0f);
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_TRUE(Same(glow(), resting));
}

}  // namespace
