/*
 * Follows the way from the intro to the start of play, and from the outro back into the intro.
 * Intro::Play fades in for 2.5 seconds, holds for 2 and fades out for 2; play then starts if
 * consent is stored, otherwise the consent panel waits for its button. The outro waits for a click
 * and then runs the same intro again. Clicks cut these steps short, and the tests check that a
 * skipped step leaves no timer behind. Times one frame short of a boundary are checked first, then
 * the boundary itself.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "services/QM_GDPR.h"
#include "screens/ScreensFixture.h"

using Quillmoor::GDPR::QM_GDPR;

namespace {

constexpr double kFrame = 1.0 / 60.0;

class IntroOutroTest : public ScreensFixture {
protected:
    // Runs the first frame here, so the screens have done their initial hiding before a test
    // starts one of them.
    void SetUp() override {
        Build();
        // Play starts behind the loading panel; its build (the board) never falls due here.
        screens.loading.loading->FadeInTime = 1000.0f;
        Frame();
    }
    CanvasGroup& IntroGroup() { return *screens.intro.group; }
    CanvasGroup& Consent() { return *screens.consent.group; }
    CanvasGroup& OutroGroup() { return *screens.outro.group; }
    // Call it before the intro ends, or the consent panel appears in place of play. It stores the
    // same value that the accept button does.
    void Accepted() { prefs.SetInt("GDPR", 1); }
};

TEST_F(IntroOutroTest, TimelineWithConsentGiven) {
    Accepted();
    // Brings the HUD fully up first, so that its alpha of 0 right after Intro::Play proves an
    // instant hide.
    screens.uiManager->Show();
    scene.Advance(0.25);
    Intro::Play();
    EXPECT_EQ(screens.hud.group->alpha, 0.0f);  // hidden at once
    EXPECT_TRUE(screens.intro.intro->animating);
    EXPECT_TRUE(IntroGroup().interactable);

    // Stops one frame before the fade-in ends at 2.5 s; the Frame below crosses that boundary.
    scene.Advance(2.5 - kFrame);
    EXPECT_TRUE(screens.intro.intro->animating);
    Frame();
    EXPECT_EQ(IntroGroup().alpha, 1.0f);
    EXPECT_FALSE(screens.intro.intro->animating);

    scene.Advance(2.0 - kFrame);  // holding
    EXPECT_TRUE(IntroGroup().interactable);
    Frame();  // 4.5 s: the fade-out starts
    EXPECT_TRUE(screens.intro.intro->animating);
    EXPECT_FALSE(IntroGroup().interactable);

    // The fade-out runs from 4.5 s to 6.5 s, and play must not start until it is over.
    scene.Advance(2.0 - kFrame);
    EXPECT_FALSE(PlayStarted());
    Frame();  // 6.5 s
    EXPECT_EQ(IntroGroup().alpha, 0.0f);
    EXPECT_TRUE(PlayStarted());
    EXPECT_EQ(Consent().alpha, 0.0f);
    EXPECT_FALSE(QM_GDPR::OnAccept.HasSubscribers());
}

TEST_F(IntroOutroTest, ClickDuringTheFadeInSkipsTheHoldAndBeginsOnce) {
    Accepted();
    Intro::Play();
    // One second is well inside the 2.5 s fade-in, so alpha is somewhere between 0 and 1 when the
    // click comes.
    scene.Advance(1.0);
    const float alpha = IntroGroup().alpha;
    ASSERT_GT(alpha, 0.0f);
    ASSERT_LT(alpha, 1.0f);
    Tap("intro");
    EXPECT_FALSE(IntroGroup().interactable);
    EXPECT_LE(IntroGroup().alpha, alpha);  // fading out from where it was
    scene.Advance(2.0);
    EXPECT_TRUE(PlayStarted());
    // Nothing else is pending from the intro: no hold timer, no second fade-out, no
    // second start of play.
    screens.loading.loading->OnComplete = nullptr;
    scene.Advance(10.0);
    // OnComplete was cleared above, so PlayStarted would turn true again only through a second
    // start.
    EXPECT_FALSE(PlayStarted());
    EXPECT_FALSE(Intro::introTween.IsPending());
}

TEST_F(IntroOutroTest, ClickDuringTheHoldCancelsTheTimer) {
    Accepted();
    Intro::Play();
    // 3 s lies after the fade-in (2.5 s) and before the end of the hold (4.5 s), so the hold timer
    // is the pending tween.
    scene.Advance(3.0);
    ASSERT_TRUE(Intro::introTween.IsPending());
    Tap("intro");
    EXPECT_FALSE(Intro::introTween.IsPending());
    scene.Advance(2.0);
    EXPECT_TRUE(PlayStarted());
}

TEST_F(IntroOutroTest, ClicksOnAHiddenIntroDoNothing) {
    Accepted();
    Tap("intro");
    scene.Advance(3.0);
    EXPECT_FALSE(PlayStarted());
}

TEST_F(IntroOutroTest, ConsentPanelWaitsForAcceptanceThenPlayStartsAtOnce) {
    Intro::Play();
    scene.Advance(6.5);
    EXPECT_FALSE(PlayStarted());
    EXPECT_TRUE(QM_GDPR::OnAccept.HasSubscribers());
    EXPECT_TRUE(Consent().interactable);
    scene.Advance(2.0);
    EXPECT_EQ(Consent().alpha, 1.0f);
    // Waiting does not stand in for acceptance: half a minute later play has still not started.
    scene.Advance(30.0);
    EXPECT_FALSE(PlayStarted());

    Tap("consent.accept");
    EXPECT_TRUE(PlayStarted());
    EXPECT_EQ(prefs.GetInt("GDPR"), 1);
    EXPECT_FALSE(Consent().interactable);
    // Gone at once: the loading panel does not fade in through it.
    EXPECT_EQ(Consent().alpha, 0.0f);
    EXPECT_TRUE(screens.loading.group->interactable);
    scene.Advance(0.5);
    EXPECT_EQ(Consent().alpha, 0.0f);
    EXPECT_EQ(scene.Find("ConsentCard"), nullptr);
}

TEST_F(IntroOutroTest, OutroWaitsForAClickThenRunsTheIntroAgain) {
    Accepted();
    screens.uiManager->Show();
    scene.Advance(0.25);
    Outro::Play();
    EXPECT_FALSE(screens.hud.group->interactable);
    scene.Advance(0.2);
    EXPECT_EQ(screens.hud.group->alpha, 0.0f);
    // Together with the 0.2 s above this makes 0.5 s, so the outro's fade-in is only now due to
    // begin.
    scene.Advance(0.3);
    EXPECT_EQ(OutroGroup().alpha, 0.0f);  // the 0.5 s delay
    scene.Advance(2.0);
    EXPECT_EQ(OutroGroup().alpha, 1.0f);
    scene.Advance(20.0);
    EXPECT_EQ(OutroGroup().alpha, 1.0f);

    Tap("outro");
    EXPECT_FALSE(OutroGroup().interactable);
    // The release frame already moved the fade-out on by one frame.
    scene.Advance(2.0 - 2 * kFrame);
    EXPECT_FALSE(IntroGroup().interactable);
    Frame();
    EXPECT_EQ(OutroGroup().alpha, 0.0f);
    EXPECT_TRUE(IntroGroup().interactable);  // the intro started
    EXPECT_TRUE(screens.intro.intro->animating);
    scene.Advance(6.5);
    EXPECT_TRUE(PlayStarted());
}

TEST_F(IntroOutroTest, AClickBeforeTheOutroHasFadedInDoesNotBringItBack) {
    Accepted();
    Outro::Play();
    scene.Advance(0.2);
    // Called directly at 0.2 s, while the 0.5 s delay is still running. The fade-in waiting behind
    // that delay must not show the outro afterwards.
    screens.outro.outro->OnClick();
    scene.Advance(5.0);
    EXPECT_EQ(OutroGroup().alpha, 0.0f);
    EXPECT_FALSE(OutroGroup().blocksRaycasts);
}

TEST_F(IntroOutroTest, OutroHidesItselfOnItsFirstFrame) {
    // Needs screens that have not had a frame yet, because SetUp already ran the first one for the
    // fixture's own.
    Scene local;
    Screens s = BuildScreens(local.CreateObject("Root"));
    // Forced visible, so the zero below can come only from the first frame.
    s.outro.group->alpha = 1.0f;
    s.outro.group->interactable = true;
    local.Advance(kFrame);
    EXPECT_EQ(s.outro.group->alpha, 0.0f);
    EXPECT_FALSE(s.outro.group->interactable);
}

}  // namespace
