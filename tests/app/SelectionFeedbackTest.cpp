#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "aids/MoveDots.h"
#include "aids/SelectionMarker.h"
#include "engine/render/SpriteRenderer.h"
#include "play/GameSceneFixture.h"
#include "data/FeatureSettings.h"

namespace {

class SelectionFeedbackTest : public GameSceneFixture {
protected:
    SpriteRenderer* Marker() {
        SceneObject* object = scene().Find("SelectionMarker");
        return object != nullptr ? object->GetComponent<SpriteRenderer>() : nullptr;
    }
};

TEST_F(SelectionFeedbackTest, LightsThePickedSquareAndGoesOutWithTheSelection) {
    Build(R"({"levels": [{"id": 1, "board": "kxxt\nxxxx\nr.b."}]})");
    Load(1);
    Advance(0.1);
    ASSERT_NE(Marker(), nullptr);
    EXPECT_FALSE(Marker()->enabled());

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

// With the square's light switched off (and the dots too) the picked piece still has its
// frame: the mark never hangs on the aids' switches.
TEST_F(SelectionFeedbackTest, ThePickedSquareKeepsItsFrameWithTheAidsOff) {
    Build(R"({"levels": [{"id": 1, "board": "kxxt\nxxxx\nr.b."}]})");
    FeatureSettings::Set(FeatureSettings::SELECTION_SQUARE, false);
    FeatureSettings::Set(FeatureSettings::MOVE_DOTS, false);
    Load(1);
    Advance(0.1);
    SceneObject* frame = scene().Find("SelectionMarker")->FindChild("Frame");
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->ActiveSelf());
    Click(2, 2);
    Advance(1.0 / 60.0);
    EXPECT_FALSE(Marker()->enabled());  // no light
    EXPECT_TRUE(frame->ActiveSelf());
    Click(2, 2);
    Advance(1.0 / 60.0);
    EXPECT_FALSE(frame->ActiveSelf());
}

// The dots mark exactly the squares a click would move to: the bishop blocks the rook's
// row beyond it, and no piece may land on the goal or another piece.
TEST_F(SelectionFeedbackTest, MoveHintsMarkTheSquaresAClickWouldPlay) {
    Build(R"({"levels": [{"id": 1, "board": "t.xk\n....\nr.b."}]})");
    Load(1);
    Advance(0.1);
    auto shown = [this] {
        std::vector<Vec2> squares;
        SceneObject* hints = scene().FindRoot("MoveDots");
        for (size_t i = 0; hints != nullptr && i < hints->ChildCount(); ++i) {
            auto* dot = hints->Child(i).GetComponent<SpriteRenderer>();
            if (!dot->enabled()) continue;
            for (Tile* tile : board().tiles) {
                const Vec3 at = tile->gameObject().TransformPoint({});
                const Vec3 d = dot->gameObject().LocalPosition();
                if (std::abs(at.x - d.x) < 1e-3f && std::abs(at.y - d.y) < 1e-3f)
                    squares.push_back(tile->Coordinates());
            }
        }
        return squares;
    };
    Click(0, 2);
    Advance(1.0 / 60.0);
    // Up the file: (0,1) and then the goal's square (0,0), which no piece may take.
    EXPECT_EQ(shown(), (std::vector<Vec2>{{0, 1}, {1, 2}}));
    const std::vector<Vec2> hints = shown();
    for (Tile* tile : board().tiles) {
        const bool hinted =
            std::find(hints.begin(), hints.end(), tile->Coordinates()) != hints.end();
        EXPECT_EQ(hinted, !tile->HasPiece() && GameManager::IsLegalMove(*TileAt(0, 2), *tile))
            << text::ToText(tile->Coordinates());
    }
    Click(0, 2);  // put it down: no dots
    Advance(1.0 / 60.0);
    EXPECT_TRUE(shown().empty());
}

}  // namespace
