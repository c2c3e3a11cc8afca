#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "play/GameSceneFixture.h"

namespace {

const char* const kLevels = R"({"levels": [{"id": 1, "board": "krt\naaa"}]})";

class TouchTapTest : public GameSceneFixture {
protected:
    Vec2 Pixel(float x, float y) {
        const Tile* tile = TileAt(x, y);
        return Camera::main->WorldToScreenPoint(tile->gameObject().TransformPoint({}),
                                                scene().ScreenSize());
    }
    // One finger: down over one square, up over another, a frame apart.
    void Tap(Vec2 down, Vec2 up, bool secondFinger = false) {
        scene().GetInput().PressPointer(down, true);
        Frame();
        if (secondFinger) {
            scene().GetInput().CancelPointer();
            Frame();
        }
        scene().GetInput().ReleasePointer(up, true);
        Frame();
    }
};

}  // namespace

TEST_F(TouchTapTest, ATapCountsOnlyWhereItBeganAndNeverAsAGesture) {
    Build(kLevels);
    scene().Find("OverlayCanvas")->SetActive(false);  // no title screen over the board
    Load(1);
    game().gameplayEnabled = true;
    Tap(Pixel(1, 1), Pixel(2, 1));  // slid off an empty square: dropped (off a piece it drags)
    EXPECT_EQ(game().selectedTile.Get(), nullptr);
    Tap(Pixel(1, 0), Pixel(1, 0), true);  // a second finger came down: a gesture
    EXPECT_EQ(game().selectedTile.Get(), nullptr);
    Tap(Pixel(1, 0), Pixel(1, 0) + Vec2{3.0f, 2.0f});  // a wobble inside the square still taps
    EXPECT_EQ(game().selectedTile.Get(), TileAt(1, 0));
}
