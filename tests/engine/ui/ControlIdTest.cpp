/*
 * Checks how controls are found by their string id and where on the screen they say they are.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/ui/ControlId.h"
#include "engine/ui/UiTestScene.h"

namespace {

TEST(ControlIdTest, FindPrefersAnActiveControlAndStillFindsAHiddenOne) {
    UiTestScene ui;
    SceneObject& hidden = ui.Box("old", {0, 0, 10, 10});
    hidden.AddComponent<ControlId>("hud.undo");
    hidden.SetActive(false);
    EXPECT_EQ(ControlId::Find(ui.scene, "hud.undo"), hidden.GetComponent<ControlId>());

    SceneObject& shown = ui.Box("undo", {100, 200, 300, 80});
    // Both objects now carry the same id and the hidden one was created first, so a search that
    // stopped at the first match would fail below.
    shown.AddComponent<ControlId>("hud.undo");
    EXPECT_EQ(ControlId::Find(ui.scene, "hud.undo"), shown.GetComponent<ControlId>());
    EXPECT_EQ(ControlId::Find(ui.scene, "hud.redo"), nullptr);
}

TEST(ControlIdTest, ScreenCenterIsTheMiddleOfItsRectangleInPixels) {
    UiTestScene ui;
    ui.scene.SetScreenSize({540.0f, 960.0f});  // half the reference: half the pixels
    auto* id = ui.Box("undo", {100, 200, 300, 80}).AddComponent<ControlId>("hud.undo");
    // The centre is 100 + 300 / 2 = 250 and 200 + 80 / 2 = 240 in canvas units, and the scale of
    // 0.5 halves both.
    EXPECT_EQ(id->ScreenCenter(), (Vec2{125.0f, 120.0f}));

    // Created straight in the scene, this object has no rectangle to take a centre from.
    auto* bare = ui.scene.CreateObject("bare").AddComponent<ControlId>("bare");
    EXPECT_THROW(bare->ScreenCenter(), std::runtime_error);
}

}  // namespace
