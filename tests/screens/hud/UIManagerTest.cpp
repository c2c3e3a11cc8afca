/*
 * Checks the HUD of a freshly built set of screens: its singleton, its hiding on the first frame,
 * its level label, its fades and its settings toggle. The tests drive it by direct calls, by
 * language switches and by raising OnLevelLoaded by hand, then read the canvas group and the
 * label. Frame and Advance move time on, so the length of a fade can be pinned down between two
 * steps. Cases that need the settled state run one frame after Build, because that frame hides the
 * HUD.
 */
#include <gtest/gtest.h>

#include "audio/AudioTypes.h"
#include "engine/core/Log.h"
#include "engine/ui/RichTextLabel.h"
#include "play/BoardManager.h"
#include "screens/ScreensFixture.h"
#include "screens/settings/SettingsMenu.h"

namespace {

class UIManagerTest : public ScreensFixture {
protected:
    CanvasGroup& Hud() { return *screens.hud.group; }
    RichTextLabel& Label() { return *screens.hud.levelInfo; }
};

TEST_F(UIManagerTest, BecomesARootSingletonAndADuplicateRemovesItself) {
    Build();
    ASSERT_EQ(UIManager::Instance, screens.uiManager);
    EXPECT_EQ(screens.uiManager->gameObject().Parent(), nullptr);

    UIManager* duplicate = nullptr;
    // The second manager is already marked destroyed when Build returns, so the pointer is read
    // before the next Frame and not after it.
    scene.Build([&] { duplicate = scene.CreateObject("Second").AddComponent<UIManager>(); });
    EXPECT_TRUE(duplicate->gameObject().IsDestroyed());
    Frame();
    EXPECT_EQ(UIManager::Instance, screens.uiManager);
    // The duplicate's label subscription went with it; the live one still answers.
    EXPECT_EQ(BoardManager::OnLevelLoaded.SubscriberCount(), 1u);
    BoardManager::OnLevelLoaded.Raise(2);
    EXPECT_EQ(Label().Text(), "Level 2");
}

TEST_F(UIManagerTest, HudIsHiddenOnTheFirstFrameExceptInPlayTest) {
    Build();
    // Still visible right after Build: the hiding belongs to the first frame, not to construction.
    EXPECT_EQ(Hud().alpha, 1.0f);
    Frame();
    EXPECT_EQ(Hud().alpha, 0.0f);
    EXPECT_FALSE(Hud().interactable);
    EXPECT_FALSE(Hud().blocksRaycasts);
}

TEST_F(UIManagerTest, PlayTestKeepsTheHudOnTheFirstFrame) {
    // Has to be set before the first frame, since that is when the HUD would hide.
    game.playTestMode = true;
    Build();
    Frame();
    EXPECT_EQ(Hud().alpha, 1.0f);
    EXPECT_TRUE(Hud().interactable);
}

TEST_F(UIManagerTest, GermanLabelIs45AtFirstAnd38AfterALanguageChange) {
    struct Case {
        const char* code;
        float first;
        float afterChange;
    };
    for (const Case& c :
         {Case{"de", 45.0f, 38.0f}, Case{"en", 56.0f, 56.0f}, Case{"fr", 56.0f, 56.0f}}) {
        SCOPED_TRACE(c.code);
        Scene local;
        data.SetLanguage(c.code);  // the language selector applies it on its first frame
        Screens s = BuildScreens(local.CreateObject("Root"));
        local.Advance(1.0 / 60.0);
        EXPECT_EQ(s.hud.levelInfo->fontSize, c.first);
        // Switches to the language already in force, which still counts as a change: "de" goes
        // from 45 to 38, while "en" and "fr" stay at 56.
        localization.SwitchLanguage(c.code);
        EXPECT_EQ(s.hud.levelInfo->fontSize, c.afterChange);
    }
}

TEST_F(UIManagerTest, LanguageChangeNamesTheLoadedLevelNotTheProgress) {
    data.SetCurrentLevel(3);
    Build();
    Frame();
    localization.SwitchLanguage("fr");  // before any level: the level reached
    EXPECT_EQ(Label().Text(), "Niveau 3");
    // Level 1 lies below the stored progress of 3, so the label shows which of the two it follows.
    // From here on a language change repeats the loaded level.
    BoardManager::OnLevelLoaded.Raise(1);  // an earlier level picked in the selector
    EXPECT_EQ(Label().Text(), "Niveau 1");
    localization.SwitchLanguage("es");
    EXPECT_EQ(Label().Text(), "Nivel 1");
    BoardManager::OnLevelLoaded.Raise(2);
    EXPECT_EQ(Label().Text(), "Nivel 2");
}

TEST_F(UIManagerTest, LoadedLevelLeavesTheFontSizeAlone) {
    data.SetLanguage("de");
    Build();
    Frame();
    localization.SwitchLanguage("de");
    ASSERT_EQ(Label().fontSize, 38.0f);
    BoardManager::OnLevelLoaded.Raise(2);
    EXPECT_EQ(Label().fontSize, 38.0f);
    EXPECT_EQ(Label().Text(), "Level 2");
}

TEST_F(UIManagerTest, ABrokenLabelTextIsShownAsItStands) {
    Build();
    Frame();
    screens.uiManager->levelTxtKey = "no_such_key{";
    // Capturing starts after the build, so the errors found below come from this one raise.
    LogCapture log;
    BoardManager::OnLevelLoaded.Raise(2);
    EXPECT_EQ(Label().Text(), "no_such_key{");
    EXPECT_FALSE(log.Errors().empty());
}

TEST_F(UIManagerTest, ShowAndHideFadeTheHud) {
    Build();
    Frame();
    screens.uiManager->Show();
    EXPECT_TRUE(Hud().interactable);
    scene.Advance(0.25);
    EXPECT_EQ(Hud().alpha, 1.0f);
    screens.uiManager->Hide();
    EXPECT_FALSE(Hud().interactable);
    // The fade-out takes more than 0.1 and at most 0.2 seconds, so alpha is above 0 after this
    // step and exactly 0 after the next. Input was already off when Hide returned.
    scene.Advance(0.1);
    EXPECT_GT(Hud().alpha, 0.0f);
    scene.Advance(0.1);
    EXPECT_EQ(Hud().alpha, 0.0f);
    screens.uiManager->Show();
    scene.Advance(0.25);
    // No time passes before the checks, so InstantHide has to reach 0 by itself, without a fade.
    screens.uiManager->InstantHide();
    EXPECT_EQ(Hud().alpha, 0.0f);
    EXPECT_FALSE(Hud().blocksRaycasts);
}

TEST_F(UIManagerTest, ToggleMenuStatusTwiceOpensAndThenClosesTheSettingsMenu) {
    Build();
    Frame();
    SettingsMenu& menu = *screens.uiManager->settingsMenu;
    screens.uiManager->ToggleMenuStatus();
    Frame();
    EXPECT_TRUE(menu.IsOpen());
    EXPECT_TRUE(menu.menuCanvasGroup->interactable);
    screens.uiManager->ToggleMenuStatus();
    // Closing takes effect within the call, so no frame is run first. The alpha alone needs time.
    EXPECT_FALSE(menu.IsOpen());
    EXPECT_FALSE(menu.menuCanvasGroup->interactable);
    scene.Advance(0.2);
    EXPECT_EQ(menu.menuCanvasGroup->alpha, 0.0f);
}

TEST_F(UIManagerTest, PlaySFXWithoutSoundIsHarmless) {
    Build();
    screens.uiManager->PlaySFX();
    SUCCEED();
}

}  // namespace
