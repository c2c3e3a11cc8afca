/*
 * Checks the built screens from the outside: which controls exist, what takes a press, what the
 * labels say and where things lie. Each test must call Build() first, since that fills the handles
 * in `screens` that the checks read. GoogleTest makes a fresh fixture for each test, so a shown
 * HUD, a switched language or a resized screen does not carry over to the next.
 */
#include <gtest/gtest.h>

#include "ui/ControlIds.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "screens/ScreensFixture.h"

namespace {

class ScreensTest : public ScreensFixture {};

TEST_F(ScreensTest, EveryControlHasItsIdAndSitsOnScreen) {
    Build();
    Frame();
    const Rect screen{0.0f, 0.0f, scene.ScreenSize().x, scene.ScreenSize().y};
    for (const char* id : {ControlIds::kIntro, ControlIds::kOutro, ControlIds::kConsentAccept,
                           ControlIds::kHudUndo, ControlIds::kHudRedo, ControlIds::kHudRestart}) {
        SCOPED_TRACE(id);
        ControlId* c = ControlId::Find(scene, id);
        ASSERT_NE(c, nullptr);
        ASSERT_NE(c->gameObject().GetComponent<Button>(), nullptr);
        // Only the centre has to be on screen, as that is the point Tap() presses.
        EXPECT_TRUE(screen.Contains(c->ScreenCenter()));
    }
    // Compared by address: an id placed on the wrong button would still pass the loop above.
    EXPECT_EQ(&ControlId::Find(scene, ControlIds::kHudUndo)->gameObject(),
              &screens.hud.undoButton->gameObject());
    EXPECT_EQ(&ControlId::Find(scene, ControlIds::kHudRedo)->gameObject(),
              &screens.hud.redoButton->gameObject());
    EXPECT_EQ(&ControlId::Find(scene, ControlIds::kHudRestart)->gameObject(),
              &screens.hud.restartButton->gameObject());
}

TEST_F(ScreensTest, OverlaysStartHiddenAndLetPressesThrough) {
    Build();
    Frame();
    for (CanvasGroup* g : {screens.loading.group, screens.intro.group, screens.consent.group,
                           screens.outro.group, screens.hud.group}) {
        EXPECT_EQ(g->alpha, 0.0f);
        // Zero alpha alone is not enough: an unseen group that still blocked raycasts would
        // swallow presses meant for what lies beneath.
        EXPECT_FALSE(g->blocksRaycasts);
    }
    EXPECT_LT(screens.hudCanvas->sortOrder, screens.overlayCanvas->sortOrder);
}

TEST_F(ScreensTest, HudButtonsWorkOnceTheHudIsShown) {
    Build();
    Frame();
    int undos = 0;
    auto sub = screens.hud.undoButton->OnClick.Subscribe([&] { ++undos; });
    Tap(ControlIds::kHudUndo);
    EXPECT_EQ(undos, 0);  // hidden
    screens.uiManager->Show();
    // Lets a quarter of a second pass, so the button need not answer in the very frame of Show().
    scene.Advance(0.25);
    Tap(ControlIds::kHudUndo);
    EXPECT_EQ(undos, 1);
}

TEST_F(ScreensTest, TextsComeFromTheActiveLanguage) {
    Build();
    Frame();
    EXPECT_EQ(screens.intro.title->Text(), "Kingsway");
    EXPECT_EQ(screens.intro.subtitle->Text(), "Clear the way for the king.");
    localization.SwitchLanguage("de");
    // No frame runs after the switch, so labels already built must give the new text at once.
    EXPECT_EQ(screens.intro.subtitle->Text(), "Mach dem König den Weg frei.");
    EXPECT_FALSE(screens.consent.text->Text().empty());
    EXPECT_FALSE(screens.outro.text->Text().empty());
}

TEST_F(ScreensTest, LayoutFitsPortraitAndLandscape) {
    Build();
    for (Vec2 size : {Vec2{1080.0f, 1920.0f}, Vec2{1920.0f, 1080.0f}, Vec2{720.0f, 1280.0f}}) {
        // The three widths differ, so the width alone tells the cases apart.
        SCOPED_TRACE(size.x);
        scene.SetScreenSize(size);
        const Rect screen{0.0f, 0.0f, size.x, size.y};
        for (SceneObject* o :
             {&screens.consent.acceptButton->gameObject(), &screens.hud.undoButton->gameObject(),
              &screens.hud.redoButton->gameObject(), &screens.hud.levelInfo->gameObject(),
              &screens.intro.logo->gameObject(), &screens.loading.growing->gameObject()}) {
            SCOPED_TRACE(o->Name());
            // Read straight after the resize, with no frame between. Touching an edge is allowed:
            // at 720 x 1280 a right edge of exactly 720 passes.
            const Rect r = o->GetComponent<RectTransform>()->ScreenRect();
            EXPECT_GE(r.x, screen.x);
            EXPECT_GE(r.y, screen.y);
            EXPECT_LE(r.Right(), screen.Right());
            EXPECT_LE(r.Bottom(), screen.Bottom());
        }
    }
}

}  // namespace
