/*
 * Waits for consent, creates the provider, and ties it to the level events once it reports ready.
 * Wins raise one counter: a level start at four wins loads the interstitial, the loading-screen
 * moment asks for it from five, and its opening sets the counter back to zero.
 */
#include "services/ads/QM_AdsInitializer.h"

#include "play/BoardManager.h"
#include "services/QM_GDPR.h"
#include "services/ads/QM_MobileAdsProvider.h"

namespace Quillmoor::Ads {

using GDPR::QM_GDPR;

QM_AdsInitializer::QM_AdsInitializer() = default;
QM_AdsInitializer::~QM_AdsInitializer() = default;

void QM_AdsInitializer::Start() {
    if (QM_GDPR::IsAccepted())
        Initialize();
    else
        subs_.push_back(QM_GDPR::OnAccept.Subscribe([this] { Initialize(); }));
}

void QM_AdsInitializer::Initialize() {
    if (mobileAdsProvider_) return;  // advertising starts once per run
    mobileAdsProvider_ =
        std::make_unique<QM_MobileAdsProvider>(interstitialAdUnitId, bannerAdUnitId);
    InitializeInterstitialAdProvider(*mobileAdsProvider_);
}

void QM_AdsInitializer::InitializeInterstitialAdProvider(QM_IAdProvider& provider) {
    // Subscribed before Initialize(), so a provider that reports ready during that call is still
    // heard.
    subs_.push_back(
        provider.OnInitialize().Subscribe([this, &provider] { OnProviderReady(provider); }));
    provider.Initialize();
}

void QM_AdsInitializer::OnProviderReady(QM_IAdProvider& provider) {
    constexpr int kBefore = MIN_CLEARED_LEVELS_BEFORE_INTERSTITIAL - 1;
    provider.LoadBannerAd();
    provider.ShowBannerAd();
    subs_.push_back(BoardManager::OnLevelStart.Subscribe([this, &provider](const std::string&) {
        if (clearedLevelsCount == kBefore) provider.LoadInterstitialAd();
    }));
    subs_.push_back(BoardManager::OnLevelEnd.Subscribe([this](const std::string&, bool win, int) {
        if (win) ++clearedLevelsCount;
    }));
    if (interstitialMoment != nullptr)
        subs_.push_back(interstitialMoment->Subscribe([this, &provider] {
            // Stays true past five wins, so the ad is asked for again at each such moment until
            // one opens and resets the count.
            if (clearedLevelsCount > kBefore) provider.ShowInterstitialAd();
        }));
    subs_.push_back(provider.OnShowInterstitialAd().Subscribe([this] { clearedLevelsCount = 0; }));
}

}  // namespace Quillmoor::Ads
