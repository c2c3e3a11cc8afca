/*
 * Steps through the loading panel's run: fade in, call the build callback, announce the end, and
 * fade out once a board has loaded. ShowLoading stores the callback and hides the HUD; the
 * callback stands in for the board by raising OnBoardLoaded, without which the panel would not
 * fade out. The events vector records the order of the steps. The default times are 0.5 seconds in
 * and 0.8 seconds out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "play/BoardManager.h"
#include "screens/ScreensFixture.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

class LoadingTest : public ScreensFixture {
protected:
    LoadingTest() {
        Build();
        Frame();  // the HUD hides itself
        animationEnd =
            Loading::OnLoadingAnimationEnd.Subscribe([this] { events.push_back("end"); });
        hudFades = 0;
    }
    Loading& Panel() { return *screens.loading.loading; }
    CanvasGroup& Group() { return *screens.loading.group; }
    Vec3 Scale() { return screens.loading.growing->gameObject().LocalScale(); }

    std::vector<std::string> events;
    // Declared after events, so it is destroyed before the vector its callback writes to.
    Subscription animationEnd;
    int hudFades = 0;
};

TEST_F(LoadingTest, FullTimelineWithTheDefaultTimes) {
    // The HUD is up before the load, as it is between levels.
    screens.uiManager->Show();
    scene.Advance(0.25);
    ASSERT_EQ(screens.hud.group->alpha, 1.0f);

    // Raises the two board events from inside the callback, as a board that loads at once would.
    // The panel therefore begins its fade-out before "end" is recorded.
    screens.uiManager->ShowLoading(2, [this] {
        events.push_back("build");
        BoardManager::OnBoardLoaded.Raise();
        BoardManager::OnLevelLoaded.Raise(2);
    });
    EXPECT_EQ(screens.loading.levelLabel->Text(), "2");
    EXPECT_TRUE(Group().interactable);
    EXPECT_TRUE(Group().blocksRaycasts);
    EXPECT_FALSE(screens.hud.group->interactable);  // the HUD started fading out

    scene.Advance(0.2);
    EXPECT_EQ(screens.hud.group->alpha, 0.0f);
    EXPECT_GT(Scale().x, 1.0f);
    // 0.2 + 0.3 is the whole fade-in, less one frame, so the callback must not have run yet.
    scene.Advance(0.3 - kFrame);
    EXPECT_TRUE(events.empty());
    Frame();  // 0.5 s: the fade-in ends, the build runs, then the event
    // The order matters: listeners of the end event find the build already done.
    EXPECT_EQ(events, (std::vector<std::string>{"build", "end"}));
    EXPECT_EQ(Group().alpha, 1.0f);
    EXPECT_EQ(Scale(), Vec3(1.2f, 1.2f, 1.2f));
    EXPECT_FALSE(Group().interactable);  // fading out: input goes through
    EXPECT_FALSE(Group().blocksRaycasts);
    EXPECT_EQ(screens.hud.levelInfo->Text(), "Level 2");

    // The fade-out runs from 0.5 s to 1.3 s. The grown scale of 1.2 is kept until the panel is
    // invisible, so the reset to 1 is not seen.
    scene.Advance(0.8 - kFrame);
    EXPECT_GT(Group().alpha, 0.0f);
    EXPECT_EQ(Scale(), Vec3(1.2f, 1.2f, 1.2f));
    Frame();  // 1.3 s
    EXPECT_EQ(Group().alpha, 0.0f);
    EXPECT_EQ(Scale(), Vec3::One());
    EXPECT_TRUE(screens.hud.group->interactable);  // the HUD is fading in again
    scene.Advance(0.25);
    EXPECT_EQ(screens.hud.group->alpha, 1.0f);
}

TEST_F(LoadingTest, AnEmptyCallbackStillRaisesTheEvent) {
    screens.uiManager->ShowLoading(1, nullptr);
    scene.Advance(0.5);
    EXPECT_EQ(events, (std::vector<std::string>{"end"}));
    // Stays empty: the panel has to test the callback before calling it.
    EXPECT_FALSE(Panel().OnComplete);
}

TEST_F(LoadingTest, ThePanelFadesOutOnlyForTheFirstBoardAfterAShow) {
    screens.uiManager->ShowLoading(1, [] { BoardManager::OnBoardLoaded.Raise(); });
    scene.Advance(0.5);
    EXPECT_FALSE(Group().interactable);
    // Longer than the 0.8 s fade-out, so the panel is hidden and its tweens are done before they
    // are counted.
    scene.Advance(1.0);
    // A later board (a restart, an undo) finds the panel hidden and leaves it alone.
    const auto before = scene.Tweens().PendingCount();
    BoardManager::OnBoardLoaded.Raise();
    // An unchanged count means that the second board started no new fade.
    EXPECT_EQ(scene.Tweens().PendingCount(), before);
}

TEST_F(LoadingTest, CallbackIsKeptAfterUse) {
    int builds = 0;
    screens.uiManager->ShowLoading(3, [&] { ++builds; });
    scene.Advance(0.5);
    EXPECT_EQ(builds, 1);
    ASSERT_TRUE(Panel().OnComplete);
    // Calling it by hand runs the build again, which works only because the panel does not clear
    // the callback after the fade-in.
    Panel().OnComplete();
    EXPECT_EQ(builds, 2);
}

TEST_F(LoadingTest, ASecondShowBeforeTheBoardFadesOutOnce) {
    screens.uiManager->ShowLoading(1, nullptr);
    screens.uiManager->ShowLoading(2, nullptr);
    // Two shows with no board between them must leave one subscription, or the next board would
    // start two fade-outs.
    EXPECT_EQ(BoardManager::OnBoardLoaded.SubscriberCount(), 1u);
    EXPECT_EQ(screens.loading.levelLabel->Text(), "2");
}

}  // namespace
