/*
 * Tests how the settings menu tells a press inside from one outside, using a small scene built by
 * hand in place of the game's. A press inside the menu's rectangle keeps it open, and so does one
 * inside the sound panel while that panel is open. Any other press closes both. Presses go through
 * the scene's input, so the checks run during a frame as they would in play.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/PanelStack.h"
#include "screens/settings/SettingsMenu.h"
#include "screens/settings/SoundSettings.h"

namespace {

// A menu on the left half of the screen and its sound panel beside it, outside the
// menu's rectangle: the layout the click test has to handle even where ours nests them.
class SettingsMenuTest : public ::testing::Test {
protected:
    SettingsMenuTest() {
        scene.SetScreenSize({1920.0f, 1080.0f});
        // All references are wired inside Build, before the first frame runs, so the menu never
        // meets a frame without its rectangle, canvas group or sound panel.
        scene.Build([&] {
            scene.CreateObject("PanelStack").AddComponent<PanelStack>();
            SceneObject& canvas = scene.CreateObject("Canvas");
            canvas.AddComponent<Canvas>();
            SceneObject& menuObject = canvas.CreateChild("Menu");
            auto* menuRect = Rectangle(menuObject, {0.25f, 0.5f});
            SceneObject& soundObject = canvas.CreateChild("Sound");
            Rectangle(soundObject, {0.75f, 0.5f});
            sound = soundObject.AddComponent<SoundSettings>();
            sound->soundSettingsCanvas = soundObject.AddComponent<CanvasGroup>();
            menu = menuObject.AddComponent<SettingsMenu>();
            menu->menuTransform = menuRect;
            menu->menuCanvasGroup = menuObject.AddComponent<CanvasGroup>();
            menu->soundSettingMenu = sound;
        });
        scene.Frame(1.0 / 60.0);
    }
    static RectTransform* Rectangle(SceneObject& o, Vec2 anchor) {
        auto* rt = o.AddComponent<RectTransform>();
        // Both anchors are the same point, so sizeDelta is the full size: 400 by 400, whatever the
        // size of the screen.
        rt->SetAnchors(anchor, anchor);
        rt->sizeDelta = {400.0f, 400.0f};
        return rt;
    }
    // A press and its release in two separate frames, each with its own BeginFrame, so that
    // neither is carried over into the next.
    void Press(Vec2 at) {
        scene.GetInput().BeginFrame();
        scene.GetInput().PressPointer(at);
        scene.Frame(1.0 / 60.0);
        scene.GetInput().BeginFrame();
        scene.GetInput().ReleasePointer(at);
        scene.Frame(1.0 / 60.0);
    }

    Scene scene;
    // The scene owns both components; these pointers are valid for as long as it keeps their
    // objects.
    SettingsMenu* menu = nullptr;
    SoundSettings* sound = nullptr;
    LogCapture log;
    // The first two points are the panels' anchors: 0.25 and 0.75 of 1920 give 480 and 1440, and
    // half of 1080 gives 540. The third is in neither rectangle.
    const Vec2 inMenu{480.0f, 540.0f}, inSound{1440.0f, 540.0f}, elsewhere{960.0f, 100.0f};
};

TEST_F(SettingsMenuTest, APressInTheSoundPanelKeepsTheMenuOpenOnlyWhileThatPanelIsOpen) {
    menu->SetIsOpen(true);
    sound->Open();
    Press(inMenu);
    Press(inSound);
    EXPECT_TRUE(menu->IsOpen());
    // The sound panel keeps its place on screen when closed, so the same point now counts as
    // outside.
    sound->Close();
    Press(inSound);
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_TRUE(log.Contains("Clicked outside"));
}

TEST_F(SettingsMenuTest, APressOutsideClosesTheMenuAndItsSoundPanel) {
    menu->SetIsOpen(true);
    sound->Open();
    Press(elsewhere);
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_FALSE(sound->isOpen);
    EXPECT_FALSE(menu->menuCanvasGroup->interactable);
    // Closed, it only logs.
    menu->OnClickOutside();
    EXPECT_FALSE(menu->IsOpen());
}

}  // namespace
