/*
 * Drives the ad policy with events alone: the tests raise level starts, level ends and the loading
 * screen's end by hand, and a recording fake provider shows which calls come out and in what
 * order. The fixture puts the component into a scene and swaps in an in-memory prefs store. The
 * interstitial tests first hand the fake to the component and raise its ready event, because wins
 * before that event are not counted. The consent test uses no fake: it runs a frame and looks at
 * whether the component has a provider.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/scene/Scene.h"
#include "play/BoardManager.h"
#include "services/QM_GDPR.h"
#include "services/ads/QM_AdsInitializer.h"
#include "services/ads/QM_IAdProvider.h"
#include "screens/loading/Loading.h"

using namespace Quillmoor::Ads;
using Quillmoor::GDPR::QM_GDPR;

namespace {

// Records the policy's calls; an interstitial "loads" when the test says so and opens
// when shown loaded.
class FakeProvider : public QM_IAdProvider {
public:
    void Initialize() override { calls.push_back("init"); }
    void LoadInterstitialAd() override { calls.push_back("interstitial.load"); }
    void ShowInterstitialAd() override {
        calls.push_back("interstitial.show");
        // A show without a loaded ad is recorded but raises nothing, so a test can tell an attempt
        // from an opening. One load serves one opening: after it, loaded must be set again.
        if (!loaded) return;
        loaded = false;
        opened.Raise();
    }
    void ShowBannerAd() override { calls.push_back("banner.show"); }
    void LoadBannerAd() override { calls.push_back("banner.load"); }
    Event<>& OnInitialize() override { return ready; }
    Event<>& OnShowInterstitialAd() override { return opened; }

    std::vector<std::string> calls;
    bool loaded = false;
    Event<> ready, opened;
};

class AdsInitializerTest : public ::testing::Test {
protected:
    AdsInitializerTest() {
        // PrefsStore::Instance is global, so the old pointer is kept and put back in the
        // destructor. Otherwise it would point at a dead member once the fixture is gone.
        saved_ = PrefsStore::Instance;
        PrefsStore::Instance = &prefs;
        scene.Build([&] {
            ads = scene.CreateObject("Ads").AddComponent<QM_AdsInitializer>();
            // The event that triggers the interstitial is given by address, so LoadingEnds can
            // stand in for a real loading screen.
            ads->interstitialMoment = &Loading::OnLoadingAnimationEnd;
        });
    }
    ~AdsInitializerTest() override { PrefsStore::Instance = saved_; }

    // Win and Restart raise the same event with different arguments; only Win's are expected to
    // raise the count.
    static void Win(int level) {
        BoardManager::OnLevelEnd.Raise("ZVB1." + std::to_string(level), true, 1);
    }
    static void Restart(int level) {
        BoardManager::OnLevelEnd.Raise("ZVB1." + std::to_string(level), false, 2);
    }
    static void Start(int level) {
        BoardManager::OnLevelStart.Raise("ZVB1." + std::to_string(level));
    }
    static void LoadingEnds() { Loading::OnLoadingAnimationEnd.Raise(); }

    MemoryPrefsStore prefs;
    Scene scene;
    QM_AdsInitializer* ads = nullptr;
    FakeProvider provider;

private:
    PrefsStore* saved_ = nullptr;
};

TEST_F(AdsInitializerTest, TheReadyStepStartsTheBannerAndOnlyWinsAfterItCount) {
    ads->InitializeInterstitialAdProvider(provider);
    EXPECT_EQ(provider.calls, std::vector<std::string>{"init"});
    Win(1);  // before the service is ready
    EXPECT_EQ(ads->clearedLevelsCount, 0);
    provider.ready.Raise();
    EXPECT_EQ(provider.calls, (std::vector<std::string>{"init", "banner.load", "banner.show"}));
    Win(2);
    Restart(3);
    EXPECT_EQ(ads->clearedLevelsCount, 1);
}

TEST_F(AdsInitializerTest, FiveWinsPreloadAtTheFourthAndShowAtTheLoadingScreensEnd) {
    ads->InitializeInterstitialAdProvider(provider);
    provider.ready.Raise();
    // Drops the init and banner calls, so the checks below see interstitial calls alone.
    provider.calls.clear();
    for (int level = 1; level <= 4; ++level) {
        Start(level);
        LoadingEnds();
        Win(level);
    }
    // The four starts saw counts of 0, 1, 2 and 3, so none of them asked for a preload. The fourth
    // win came after its start.
    EXPECT_TRUE(provider.calls.empty());
    Start(5);  // the count is 4: preload
    EXPECT_EQ(provider.calls, std::vector<std::string>{"interstitial.load"});
    LoadingEnds();  // 4 is not above 4
    Restart(5);
    EXPECT_EQ(ads->clearedLevelsCount, 4);
    EXPECT_EQ(provider.calls.size(), 1u);
    // Set by hand because the fake's load call only records itself; this stands for a load that
    // has finished.
    provider.loaded = true;
    Win(5);
    Start(6);  // 5: no preload
    LoadingEnds();
    EXPECT_EQ(provider.calls.back(), "interstitial.show");
    EXPECT_EQ(ads->clearedLevelsCount, 0);  // opened: back to 0
    LoadingEnds();
    EXPECT_EQ(provider.calls.back(), "interstitial.show") << "nothing more at 0";
    EXPECT_EQ(std::count(provider.calls.begin(), provider.calls.end(), "interstitial.show"), 1);
}

TEST_F(AdsInitializerTest, AnInterstitialThatNeverLoadedKeepsTheCountAndIsTriedAgain) {
    ads->InitializeInterstitialAdProvider(provider);
    provider.ready.Raise();
    // No level start is raised here, so the count runs past 4 without a preload. With loaded still
    // false, neither show raises the opened event, the count stays at 6, and each loading end
    // tries again.
    for (int level = 1; level <= 6; ++level) Win(level);
    LoadingEnds();
    LoadingEnds();
    EXPECT_EQ(ads->clearedLevelsCount, 6);
    EXPECT_EQ(std::count(provider.calls.begin(), provider.calls.end(), "interstitial.show"), 2);
    Start(7);  // past 4: no new request
    EXPECT_EQ(std::count(provider.calls.begin(), provider.calls.end(), "interstitial.load"), 0);
}

TEST_F(AdsInitializerTest, AdvertisingWaitsForConsentUnlessItWasGivenBefore) {
    scene.Frame(1.0 / 60.0);  // Start: no consent yet
    EXPECT_EQ(ads->mobileAdsProvider(), nullptr);
    prefs.SetInt(QM_GDPR::GDPR_KEY, 1);
    QM_GDPR::OnAccept.Raise();
    EXPECT_NE(ads->mobileAdsProvider(), nullptr);

    // This scene shares the fixture's prefs store, so it finds the stored 1 in its first frame,
    // with no OnAccept raised again.
    Scene later;
    QM_AdsInitializer* again = nullptr;
    later.Build([&] { again = later.CreateObject("Ads").AddComponent<QM_AdsInitializer>(); });
    later.Frame(1.0 / 60.0);
    EXPECT_NE(again->mobileAdsProvider(), nullptr) << "consent stored earlier: at once";
}

}  // namespace
