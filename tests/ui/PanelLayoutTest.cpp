// Where the cards lie: above the ad banner, clear of the HUD controls the player needs,
// and the switch that tells the display mode telling the truth.
#include <gtest/gtest.h>

#include "screens/settings/SettingsMenuPanel.h"
#include "engine/display/Display.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ControlId.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "platform/headless/display/HeadlessDisplay.h"
#include "play/GameSceneFixture.h"
#include "services/ads/HouseAds.h"
#include "screens/settings/FeaturesMenu.h"
#include "screens/levels/LevelSelector.h"
#include "screens/settings/SettingsMenu.h"
#include "screens/settings/SoundSettings.h"
#include "ui/SpriteToggle.h"
#include "screens/hud/UIManager.h"

namespace {

using Quillmoor::Ads::HouseAds;

class PanelLayoutTest : public GameSceneFixture {
protected:
    // Consent given before, so the house banner comes in a moment after the start.
    void Start(Vec2 window) {
        prefs.SetInt("GDPR", 1);
        Build(R"({"levels": [{"id": 1, "board": "krt\naaa"}, {"id": 2, "board": "kbt\naaa"}]})");
        scene().SetScreenSize(window);
        scene().Find("OverlayCanvas")->SetActive(false);  // no title screen over the menus
        UIManager::Instance->Show();
        Advance(3.0);
        ASSERT_NE(HouseAds::Instance, nullptr);
        ASSERT_TRUE(HouseAds::Instance->BannerReserved());
    }
    Rect RectOf(const std::string& id) {
        return ControlId::Find(scene(), id)
            ->gameObject()
            .GetComponent<RectTransform>()
            ->ScreenRect();
    }
    Rect BannerRect() {
        return HouseAds::Instance->bannerGroup->gameObject()
            .GetComponent<RectTransform>()
            ->ScreenRect();
    }
    SettingsMenu& Menu() { return *UIManager::Instance->settingsMenu; }
};

struct Window {
    const char* name;
    Vec2 size;
};
class PanelLayoutSizes : public PanelLayoutTest, public ::testing::WithParamInterface<Window> {};

// Sound and features open: the card ends above the bottom buttons and the banner, and
// every row, the last too, can be scrolled into it.
TEST_P(PanelLayoutSizes, TheSettingsCardStaysAboveTheBannerAndItsRowsScrollIntoView) {
    Start(GetParam().size);
    Menu().SetIsOpen(true);
    Advance(0.3);
    Menu().soundSettingMenu->Open();
    scene().Find("FeaturesMenu")->GetComponent<FeaturesMenu>()->Open();
    Advance(0.5);
    const Rect card = Menu().menuTransform->ScreenRect();
    EXPECT_LE(card.Bottom(), BannerRect().y);
    EXPECT_LE(card.Bottom(), RectOf("hud.undo").y) << "the card covers Undo";
    EXPECT_GE(card.y, 0.0f);
    auto* scroll = Menu().menuTransform->gameObject().GetComponent<ScrollView>();
    ASSERT_NE(scroll, nullptr);
    scroll->SetVerticalNormalizedPosition(0.0f);
    Frame();
    for (const char* id : {"fullscreen", "hud.language"}) {
        const Rect row = RectOf(id);
        EXPECT_TRUE(card.Contains({row.x + row.width * 0.5f, row.Bottom() - 1.0f})) << id;
    }
}

TEST_P(PanelLayoutSizes, TheLevelCardEndsAboveTheBanner) {
    Start(GetParam().size);
    scene().Find("LevelSelector")->GetComponent<LevelSelector>()->ToggleLevelSelector();
    Advance(0.5);
    const Rect card = scene()
                          .Find("LevelSelector")
                          ->GetComponent<LevelSelector>()
                          ->levelSelectorTransform->ScreenRect();
    EXPECT_LE(card.Bottom(), BannerRect().y);
    EXPECT_GE(card.y, 0.0f);
}

// The badge and the tip lie inside the strip at either end, whatever the width.
TEST_P(PanelLayoutSizes, TheBannerBadgeAndTipStayOnScreen) {
    Start(GetParam().size);
    const Rect strip = BannerRect();
    SceneObject& banner = HouseAds::Instance->bannerGroup->gameObject();
    for (const char* part : {"AdBadge", "Crown", "Tip"}) {
        const Rect r = banner.FindDescendant(part)->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_GE(r.x, strip.x) << part;
        EXPECT_LE(r.x + r.width, strip.x + strip.width) << part;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, PanelLayoutSizes,
                         ::testing::Values(Window{"Landscape", {1280.0f, 720.0f}},
                                           Window{"Portrait", {540.0f, 960.0f}},
                                           Window{"Wide", {1920.0f, 1080.0f}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A section opened below the view scrolls up to its header: its rows come into view.
TEST_F(PanelLayoutTest, OpeningTheFeaturesBringsItsRowsIntoTheCard) {
    Start({1280.0f, 720.0f});
    Menu().SetIsOpen(true);
    Advance(0.3);
    scene().Find("FeaturesMenu")->GetComponent<FeaturesMenu>()->Toggle();
    Advance(0.5);
    const Rect card = Menu().menuTransform->ScreenRect();
    for (const char* id : {"features.toggle", "features.movedots", "features.keyhelp"}) {
        const Rect row = RectOf(id);
        EXPECT_TRUE(card.Contains({row.x + row.width * 0.5f, row.y + row.height * 0.5f})) << id;
    }
}

// In portrait the card starts below the moves line instead of over its words.
TEST_F(PanelLayoutTest, InPortraitTheSettingsCardLeavesTheMovesLineInView) {
    Start({540.0f, 960.0f});
    Menu().SetIsOpen(true);
    Advance(0.3);
    const Rect moves = scene().Find("Moves")->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_GE(Menu().menuTransform->ScreenRect().y, moves.Bottom());
}

// While the solved card shows, the bottom buttons it lies over are out of sight.
TEST_F(PanelLayoutTest, TheSolvedCardTakesThePlaceOfTheBottomButtons) {
    Start({1280.0f, 720.0f});
    Load(1);
    game().gameplayEnabled = true;
    Click(1, 0);
    Click(1, 1);  // the rook steps aside: the king walks
    Advance(1.0);
    const CanvasGroup& card = *scene().Find("Solved")->GetComponent<CanvasGroup>();
    const CanvasGroup& bar = *scene().Find("BottomBar")->GetComponent<CanvasGroup>();
    EXPECT_FLOAT_EQ(card.alpha, 1.0f);
    EXPECT_FLOAT_EQ(bar.alpha, 0.0f);
    Advance(1.0);  // the card fades before the walk ends; the buttons come back
    EXPECT_FLOAT_EQ(card.alpha, 0.0f);
    EXPECT_FLOAT_EQ(bar.alpha, 1.0f);
}

// A run in a window of a given size is windowed whatever is stored: the switch says so,
// and a press on it goes full screen.
TEST_F(PanelLayoutTest, TheFullScreenSwitchShowsTheWindowsRealMode) {
    HeadlessDisplay display({1920.0f, 1080.0f});
    display.startupModeFixed = true;
    display.SetWindowed(1280, 720);
    Display::Instance = &display;
    prefs.SetInt("SettingsFullscreen", 1);
    Start({1280.0f, 720.0f});
    SpriteToggle& icon = *UIManager::Instance->settingsMenu->gameObject()
                              .FindDescendant("FullscreenRow")
                              ->GetComponentInChildren<SpriteToggle>();
    EXPECT_TRUE(icon.ShowsAlternative()) << "windowed";
    ControlId::Find(scene(), "fullscreen")->gameObject().GetComponent<Button>()->OnClick.Raise();
    Frame();
    EXPECT_TRUE(display.IsFullscreen());
    EXPECT_FALSE(icon.ShowsAlternative());
    Display::Instance = nullptr;
}

}  // namespace
