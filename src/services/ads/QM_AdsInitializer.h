#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"

class LevelSelector;
class RectTransform;

namespace Quillmoor::Ads {

class QM_IAdProvider;
class QM_LevelSelectorNativeAdSlot;
class QM_MobileAdsProvider;

// Advertising, once the player has consented: a banner for the whole run and an
// interstitial at the end of the loading screen after every fifth won level. Restarts do
// not count, nor wins before the ad service is ready; the count starts again when an
// interstitial opens.
class QM_AdsInitializer : public Behaviour {
public:
    static constexpr int MIN_CLEARED_LEVELS_BEFORE_INTERSTITIAL = 5;

    int clearedLevelsCount = 0;
    // Scene references the policy does not use (the native slot stays idle).
    QM_LevelSelectorNativeAdSlot* levelSelectorNativeAdSlot = nullptr;
    LevelSelector* levelSelector = nullptr;
    RectTransform* levelButtonsContainer = nullptr;
    // The ad unit ids from the build settings; empty keeps that placement off.
    std::string interstitialAdUnitId;
    std::string bannerAdUnitId;
    // The moment an interstitial may show: the end of the loading screen's animation,
    // handed in by the composer. None: interstitials never show.
    Event<>* interstitialMoment = nullptr;

    QM_AdsInitializer();
    ~QM_AdsInitializer() override;

    QM_MobileAdsProvider* mobileAdsProvider() const { return mobileAdsProvider_.get(); }

    void Start() override;
    void Initialize();
    void InitializeInterstitialAdProvider(QM_IAdProvider& provider);

private:
    void OnProviderReady(QM_IAdProvider& provider);

    std::unique_ptr<QM_MobileAdsProvider> mobileAdsProvider_;
    std::vector<Subscription> subs_;
};

}  // namespace Quillmoor::Ads
