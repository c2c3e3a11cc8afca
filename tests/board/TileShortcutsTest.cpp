/*
 * Covers two small parts that meet at the marker index. TileShortcuts shows or hides a tile's
 * markers by zero-based index and sets the tile's height, and InputUtils turns a number key
 * pressed this frame into such an index, or -1 for none. Show ignores -1, so the result of the key
 * lookup can be handed to it unchecked.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/InputUtils.h"
#include "board/TileShortcuts.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"

namespace {

class TileShortcutsTest : public ::testing::Test {
protected:
    TileShortcutsTest() {
        // The marker list is filled inside the same Build call that adds the component. Nothing
        // here hides the markers, so the first test's all-false result comes from the component
        // itself.
        scene.Build([&] {
            SceneObject& tile = scene.CreateObject("Tile");
            tile.SetLocalPosition({2.0f, 0.5f, -3.0f});
            shortcuts = tile.AddComponent<TileShortcuts>();
            for (int i = 0; i < 3; ++i) shortcuts->shortcuts.push_back(&tile.CreateChild("Marker"));
        });
    }
    std::vector<bool> Visible() const {
        std::vector<bool> out;
        for (auto* m : shortcuts->shortcuts) out.push_back(m->ActiveSelf());
        return out;
    }
    Scene scene;
    TileShortcuts* shortcuts = nullptr;
};

TEST_F(TileShortcutsTest, MarkersStartHiddenAndShowOneByOne) {
    EXPECT_EQ(Visible(), (std::vector<bool>{false, false, false}));
    shortcuts->Show(1);
    EXPECT_EQ(Visible(), (std::vector<bool>{false, true, false}));
    shortcuts->Show(2);
    EXPECT_EQ(Visible(), (std::vector<bool>{false, true, true}));  // others keep their state
    shortcuts->HideAll();
    EXPECT_EQ(Visible(), (std::vector<bool>{false, false, false}));
}

TEST_F(TileShortcutsTest, ShowOutsideTheMarkersChangesNothing) {
    // Three markers make 0 to 2 valid; 3 is the first index past the end.
    shortcuts->Show(3);
    shortcuts->Show(-1);
    EXPECT_EQ(Visible(), (std::vector<bool>{false, false, false}));
}

// Both heights are fixed values, not offsets: y goes from 0.5 to 0.21 and then to 0.13, whatever
// it was before.
TEST_F(TileShortcutsTest, HeightChangesKeepXAndZ) {
    shortcuts->SetTall();
    EXPECT_EQ(shortcuts->gameObject().LocalPosition(), Vec3(2.0f, 0.21f, -3.0f));
    shortcuts->SetDefault();
    EXPECT_EQ(shortcuts->gameObject().LocalPosition(), Vec3(2.0f, 0.13f, -3.0f));
}

TEST(InputUtilsTest, NumberKeysReadAsIndexes) {
    struct Case {
        std::vector<Key> down;
        int expected;
    };
    // The index is the digit minus one, for 1 to 8 on either key block; 9 and 0 give -1. With
    // Alpha2 and Keypad5 both down the answer is 1 in either order, so the order of pressing does
    // not matter.
    const std::vector<Case> cases = {
        {{}, -1},
        {{Key::Keypad3}, 2},
        {{Key::Alpha8}, 7},
        {{Key::Alpha1}, 0},
        {{Key::Keypad1}, 0},
        {{Key::Alpha9}, -1},
        {{Key::Alpha0}, -1},
        {{Key::Keypad9}, -1},
        {{Key::Keypad0}, -1},
        {{Key::A, Key::Space}, -1},
        {{Key::Alpha2, Key::Keypad5}, 1},
        {{Key::Keypad5, Key::Alpha2}, 1},
        {{Key::Alpha7, Key::Alpha9}, 6},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // A fresh Input for each case keeps earlier keys from leaking into the next.
        Input input;
        input.BeginFrame();
        for (Key k : cases[i].down) input.PressKey(k);
        EXPECT_EQ(InputUtils::GetNumericInput(input), cases[i].expected) << "case " << i;
    }
}

TEST(InputUtilsTest, OnlyKeysThatWentDownThisFrameCount) {
    Input input;
    input.BeginFrame();
    input.PressKey(Key::Alpha4);
    EXPECT_EQ(InputUtils::GetNumericInput(input), 3);
    input.BeginFrame();  // still held, but not pressed this frame
    EXPECT_EQ(InputUtils::GetNumericInput(input), -1);
}

TEST(InputUtilsTest, ReadsTheSceneInput) {
    Scene scene;
    // The call without an argument reads Input::Instance, so this must be the scene's own input
    // before a key is pressed on it.
    ASSERT_EQ(Input::Instance, &scene.GetInput());
    scene.GetInput().BeginFrame();
    scene.GetInput().PressKey(Key::Keypad6);
    EXPECT_EQ(InputUtils::GetNumericInput(), 5);
}

}  // namespace
