#pragma once

#include <memory>
#include <string>

#include "services/ads/AdRequest.h"
#include "services/ads/QM_IAdProvider.h"

namespace Quillmoor::Ads {

class HouseBannerView;
class HouseInterstitial;

// The ad provider over the house ad service. Every request carries the "npa" extra with
// the "IDFA" preference (empty when it is missing). A placement whose ad unit id is empty
// (missing or malformed in the build settings) is never requested.
class QM_MobileAdsProvider : public QM_IAdProvider {
public:
    QM_MobileAdsProvider(std::string interstitialId, std::string bannerId);
    ~QM_MobileAdsProvider() override;

    const std::string INTERSTITIAL_ID;
    const std::string BANNER_ID;
    std::shared_ptr<HouseInterstitial> interstitialAd;
    std::shared_ptr<HouseBannerView> bannerView;

    void Initialize() override;
    void LoadInterstitialAd() override;
    void ShowInterstitialAd() override;
    void ShowBannerAd() override;
    void LoadBannerAd() override;

    Event<>& OnInitialize() override { return onInitialize_; }
    Event<>& OnShowInterstitialAd() override { return onShowInterstitialAd_; }

    static AdRequest CreateRequest();

private:
    Event<> onInitialize_;
    Event<> onShowInterstitialAd_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    Subscription openingSub_, closedSub_;
};

}  // namespace Quillmoor::Ads
