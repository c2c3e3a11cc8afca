/*
 * Checks that the marker lights the square of a picked piece and goes dark when the selection is
 * lost. The test clicks a piece, compares the marker's place with the tile's, then restarts the
 * level.
 */
#include <gtest/gtest.h>

#include "app/SelectionMarker.h"
#include "engine/render/SpriteRenderer.h"
#include "play/GameSceneFixture.h"

namespace {

class SelectionMarkerTest : public GameSceneFixture {
protected:
    // Looked up anew on each call, so after a restart the test sees what the scene holds then, not
    // an old pointer.
    SpriteRenderer* Marker() {
        SceneObject* object = scene().Find("SelectionMarker");
        return object != nullptr ? object->GetComponent<SpriteRenderer>() : nullptr;
    }
};

TEST_F(SelectionMarkerTest, LightsThePickedSquareAndGoesOutWithTheSelection) {
    Build(R"({"levels": [{"id": 1, "board": "kxxt\nxxxx\nr.b."}]})");
    Load(1);
    Advance(0.1);
    ASSERT_NE(Marker(), nullptr);
    EXPECT_FALSE(Marker()->enabled());

    // Column 2 of row 2 is the b in "r.b.", so the click lands on a piece.
    Click(2, 2);
    Advance(1.0 / 60.0);
    ASSERT_TRUE(Marker()->enabled());
    const Vec3 square = TileAt(2, 2)->gameObject().TransformPoint({});
    const Vec3 at = Marker()->gameObject().LocalPosition();
    EXPECT_NEAR(at.x, square.x, 1e-4);
    EXPECT_NEAR(at.y, square.y, 1e-4);

    // A rebuilt board drops the selection, and the marker survives the old board.
    board().RestartLevel();
    Advance(1.0);
    ASSERT_NE(Marker(), nullptr);
    EXPECT_FALSE(Marker()->enabled());
}

}  // namespace
