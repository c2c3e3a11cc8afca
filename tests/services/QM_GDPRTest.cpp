/*
 * Checks that consent is stored as an int under the key "GDPR" and that the consent panel reacts
 * to it. The static calls read and write the store directly, while the panel goes through its
 * button: a press stores 1, raises OnAccept and removes the panel. Both the preference store and
 * OnAccept are static, so the tests share them and must leave them as they were.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "services/QM_GDPR.h"

using Quillmoor::GDPR::QM_GDPR;

namespace {

class QM_GDPRTest : public ::testing::Test {
protected:
    QM_GDPRTest() {
        saved_ = PrefsStore::Instance;
        PrefsStore::Instance = &prefs;
    }
    // This body runs before the members are destroyed, so Instance stops pointing at prefs while
    // prefs still exists.
    ~QM_GDPRTest() override { PrefsStore::Instance = saved_; }

    QM_GDPR* Create() {
        QM_GDPR* gdpr = nullptr;
        scene.Build([&] {
            SceneObject& panel = scene.CreateObject("Consent");
            button = panel.CreateChild("Accept").AddComponent<Button>();
            gdpr = panel.AddComponent<QM_GDPR>();
            // The button must be assigned inside the callback: by the time Build returns, the
            // component has already checked the stored consent.
            gdpr->acceptButton = button;
        });
        return gdpr;
    }

    MemoryPrefsStore prefs;
    Scene scene;
    Button* button = nullptr;

private:
    PrefsStore* saved_ = nullptr;
};

TEST_F(QM_GDPRTest, OnlyAStoredOneReadsAsAccepted) {
    EXPECT_FALSE(QM_GDPR::IsAccepted());  // nothing stored
    for (const auto& [stored, accepted] :
         std::vector<std::pair<int, bool>>{{1, true}, {0, false}, {2, false}, {-1, false}}) {
        prefs.SetInt("GDPR", stored);
        EXPECT_EQ(QM_GDPR::IsAccepted(), accepted) << stored;
    }
    prefs.SetString("GDPR", "1");  // not an int
    EXPECT_FALSE(QM_GDPR::IsAccepted());
    QM_GDPR::SetIsAccepted(false);
    // The default of -9 tells a stored 0 from a missing or unreadable value.
    EXPECT_EQ(prefs.GetInt("GDPR", -9), 0);
    QM_GDPR::Accept();
    EXPECT_EQ(prefs.GetInt("GDPR", -9), 1);
}

TEST_F(QM_GDPRTest, AcceptStoresWithoutRaising) {
    int raised = 0;
    auto sub = QM_GDPR::OnAccept.Subscribe([&] { ++raised; });
    QM_GDPR::Accept();
    EXPECT_TRUE(QM_GDPR::IsAccepted());
    EXPECT_EQ(raised, 0);
}

TEST_F(QM_GDPRTest, StoredConsentRemovesThePanelAndRaisesNothing) {
    prefs.SetInt("GDPR", 1);
    int raised = 0;
    auto sub = QM_GDPR::OnAccept.Subscribe([&] { ++raised; });
    QM_GDPR* gdpr = Create();
    EXPECT_TRUE(gdpr->gameObject().IsDestroyed());
    // With consent already stored the component does not listen to the button at all.
    EXPECT_EQ(button->OnClick.SubscriberCount(), 0u);
    // The panel is marked destroyed at once but leaves the scene with the next frame.
    scene.Advance(1.0 / 60.0);
    EXPECT_EQ(scene.FindRoot("Consent"), nullptr);
    EXPECT_EQ(raised, 0);
}

TEST_F(QM_GDPRTest, PressingAcceptStoresACleanOneBeforeRaising) {
    prefs.SetInt("GDPR", 7);
    Create();
    std::vector<bool> seen;
    // The handler reads the consent while the event is being raised, so a true here proves that
    // storing came first.
    auto sub = QM_GDPR::OnAccept.Subscribe([&] { seen.push_back(QM_GDPR::IsAccepted()); });
    button->OnClick.Raise();
    button->OnClick.Raise();  // a second press before the panel is gone
    EXPECT_EQ(seen, (std::vector<bool>{true}));
    EXPECT_EQ(prefs.GetInt("GDPR"), 1);
    scene.Advance(1.0 / 60.0);
    EXPECT_EQ(scene.FindRoot("Consent"), nullptr);
}

TEST_F(QM_GDPRTest, AcceptWithoutSubscribersStillStoresAndRemovesThePanel) {
    // Fails if a subscription from an earlier test is still alive, since the case below would then
    // not be tested.
    ASSERT_FALSE(QM_GDPR::OnAccept.HasSubscribers());
    Create();
    button->OnClick.Raise();
    EXPECT_TRUE(QM_GDPR::IsAccepted());
    scene.Advance(1.0 / 60.0);
    EXPECT_EQ(scene.FindRoot("Consent"), nullptr);
}

}  // namespace
