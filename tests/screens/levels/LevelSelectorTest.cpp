/*
 * Runs the level selector in the whole game scene, with level lists generated to the length each
 * test needs. Build creates one button per level and sizes the grid. Opening the panel brings
 * locks, stars and scroll position up to date, which is why several tests change the stored state
 * while it is closed and then open it again. Scrolling and clicking go through the scene's input,
 * one frame for each step.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/LevelResults.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlId.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/ScrollView.h"
#include "play/GameSceneFixture.h"
#include "screens/levels/LevelButton.h"
#include "screens/levels/LevelSelector.h"
#include "screens/levels/LevelStars.h"
#include "screens/hud/UIManager.h"

namespace {

// Builds the JSON for n levels with ids 1 to n, all sharing one small board. The comma goes before
// each entry but the first, so the list stays valid for n = 1.
std::string Levels(int n) {
    std::string json = R"({"levels": [)";
    for (int i = 1; i <= n; ++i)
        json += (i > 1 ? "," : "") + std::string(R"({"id": )") + std::to_string(i) +
                R"(, "board": "krt\naaa"})";
    return json + "]}";
}

class LevelSelectorTest : public GameSceneFixture {
protected:
    LevelSelector& Selector() {
        return *scene().Find("LevelSelector")->GetComponent<LevelSelector>();
    }
    // Toggles, so it opens only a closed panel; a test that opens twice has to toggle it shut in
    // between. The wait lets the opening finish before positions are read or input is sent.
    void Open() {
        // The intro and its overlays are not played here; they would cover the panel.
        scene().Find("OverlayCanvas")->SetActive(false);
        Selector().ToggleLevelSelector();
        Advance(0.3);
    }
    Rect Viewport() {
        return Selector().scrollRect->gameObject().GetComponent<RectTransform>()->ScreenRect();
    }
    // Takes the level number, which starts at 1, while the list starts at 0. A level outside the
    // list throws through at().
    Rect ButtonRect(int level) {
        return Selector()
            .levelButtonList.at(static_cast<size_t>(level - 1))
            ->gameObject()
            .GetComponent<RectTransform>()
            ->ScreenRect();
    }
    // Begins a new input frame, lets the caller add its events and runs one scene frame. Events
    // added in one call are therefore seen together, and those of separate calls in successive
    // frames.
    void Input(const std::function<void(::Input&)>& act) {
        scene().GetInput().BeginFrame();
        act(scene().GetInput());
        Frame();
    }
};

TEST_F(LevelSelectorTest, ContentIs240PerWholeRowOfFivePlus240) {
    // The row count is rounded down: 7 levels give 7 / 5 = 1 whole row, so 240 + 240 = 480, the
    // same as 5 levels. The extra 240 leaves room for the started row. 49 levels give 9 rows, so
    // 2160 + 240 = 2400.
    for (auto [n, height] : {std::pair{5, 480}, {7, 480}, {10, 720}, {25, 1440}, {49, 2400}}) {
        SCOPED_TRACE(n);
        Build(Levels(n));
        EXPECT_EQ(Selector().levelContainerTransform->sizeDelta.y, static_cast<float>(height));
        EXPECT_EQ(Selector().levelButtonList.size(), static_cast<size_t>(n));
        EXPECT_EQ(Selector().levelButtonsPerRow(), 5);
        ControlId* last = ControlId::Find(scene(), "levels." + std::to_string(n));
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->gameObject().GetComponent<LevelButton>()->LevelNumber(), n);
    }
}

TEST_F(LevelSelectorTest, FiveHundredLevelsScrollByWheelAndDragToTheLastRowAndBackToTheTop) {
    Build(Levels(500));
    EXPECT_EQ(Selector().levelContainerTransform->sizeDelta.y, 240.0f * 100 + 240.0f);
    Open();
    const Rect view = Viewport();
    EXPECT_FALSE(view.Contains(ButtonRect(500).Center()));

    // The wheel over the grid, far more than it takes: it stops at the bottom.
    scene().GetInput().MovePointer(view.Center());
    for (int i = 0; i < 400; ++i) Input([](::Input& in) { in.Scroll(-1.0f); });
    // The normalized position is 0 at the bottom and 1 at the top, whereas Offset grows towards
    // the bottom.
    EXPECT_EQ(Selector().scrollRect->VerticalNormalizedPosition(), 0.0f);
    EXPECT_TRUE(view.Contains(ButtonRect(500).Center()));
    EXPECT_FALSE(view.Contains(ButtonRect(1).Center()));

    // A drag downwards (a finger pulling the grid) scrolls back up and clicks nothing.
    const float before = Selector().scrollRect->Offset();
    const Vec2 from{view.x + 10.0f, view.y + 20.0f};
    const Vec2 to{from.x, view.Bottom() - 20.0f};
    // Press, move and release take a frame each, so the movement is seen as a drag before the
    // pointer comes up.
    Input([&](::Input& in) { in.PressPointer(from); });
    Input([&](::Input& in) { in.MovePointer(to); });
    Input([&](::Input& in) { in.ReleasePointer(to); });
    EXPECT_LT(Selector().scrollRect->Offset(), before);
    EXPECT_TRUE(Selector().isOpen);

    // Closing and opening again starts from the top.
    Selector().ToggleLevelSelector();
    Advance(0.3);
    Open();
    EXPECT_EQ(Selector().scrollRect->VerticalNormalizedPosition(), 1.0f);
    EXPECT_TRUE(view.Contains(ButtonRect(1).Center()));
}

TEST_F(LevelSelectorTest, ProgressThreeOpensOneToThreeAndGreysTheRest) {
    // Stored before Build, so the scene starts with this progress.
    prefs.SetInt("UserLevel", 3);
    Build(Levels(7));
    Open();
    for (int level = 1; level <= 7; ++level) {
        SCOPED_TRACE(level);
        LevelButton* button = Selector().levelButtonList[static_cast<size_t>(level - 1)];
        // The level reached is itself open: with progress 3, levels 1 to 3 can be clicked and 4 to
        // 7 are locked.
        const bool open = level <= 3;
        EXPECT_EQ(button->button->interactable, open);
        EXPECT_TRUE(
            Same(button->text->color, open ? ColorRGBA{1, 1, 1, 1} : ColorRGBA{0, 0, 0, 0.25f}));
        EXPECT_EQ(button->lockMark->ActiveSelf(), !open);
    }
    // In play-test mode every level is open, counted again on each opening.
    Selector().ToggleLevelSelector();
    game().playTestMode = true;
    Open();
    for (LevelButton* button : Selector().levelButtonList)
        EXPECT_TRUE(button->button->interactable);
}

TEST_F(LevelSelectorTest, AClickPressedAndReleasedInOneFrameOpensItAndLeavesItOpen) {
    Build(Levels(3));
    scene().Find("OverlayCanvas")->SetActive(false);
    // The HUD has to be showing, or its levels button would not take the click.
    UIManager::Instance->Show();
    Advance(0.3);
    const Vec2 at = ControlId::Find(scene(), "hud.levels")->ScreenCenter();
    Input([&](::Input& in) {
        in.PressPointer(at);
        in.ReleasePointer(at);
    });
    // A second frame, with the click already handled, shows that the panel does not close again by
    // itself.
    Frame();
    EXPECT_TRUE(Selector().isOpen);
    EXPECT_FALSE(game().gameplayEnabled);
}

}  // namespace

TEST_F(LevelSelectorTest, AWonLevelShowsItsBestStarsEachTimeThePanelOpens) {
    Build(Levels(3));
    // The last argument is the number of stars. It is recorded after Build, so the buttons cannot
    // have picked it up when they were made.
    LevelResults::Record(1, 4, 2);
    Open();
    // Reads the stars from the button on each call, so the same lambda serves before and after the
    // panel is reopened.
    auto stars = [&](int level) {
        return Selector()
            .levelButtonList.at(static_cast<size_t>(level - 1))
            ->gameObject()
            .GetComponent<LevelStars>()
            ->Shown();
    };
    EXPECT_EQ(stars(1), 2);
    EXPECT_EQ(stars(2), 0);  // never won: no stars, and the lock keeps its place
    Selector().ToggleLevelSelector();
    Advance(0.4);
    LevelResults::Record(2, 4, 3);  // a win while the panel was closed
    Open();
    EXPECT_EQ(stars(2), 3);
}
