#pragma once

#include "engine/core/Event.h"

namespace Quillmoor::Ads {

// An ad provider: starts its ad service, loads and shows the banner and the interstitial,
// and tells when the service is ready and when an interstitial opens.
class QM_IAdProvider {
public:
    virtual ~QM_IAdProvider() = default;

    virtual void Initialize() = 0;
    virtual void LoadInterstitialAd() = 0;
    virtual void ShowInterstitialAd() = 0;
    virtual void ShowBannerAd() = 0;
    virtual void LoadBannerAd() = 0;

    virtual Event<>& OnInitialize() = 0;
    virtual Event<>& OnShowInterstitialAd() = 0;
};

}  // namespace Quillmoor::Ads
