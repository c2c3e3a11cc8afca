/*
 * Takes a full-screen ad from load to close. LoadAd marks it loaded after the service's delay, and
 * Show uses up that load, hands the ad to the service and then raises OnAdOpening. Closed, which
 * HouseAds can reach as a friend, raises OnAdClosed. Destroy is final, since its flag blocks later
 * loads and shows.
 */
#include "services/ads/HouseInterstitial.h"

#include "services/ServiceJournal.h"
#include "services/ads/HouseAds.h"

namespace Quillmoor::Ads {

HouseInterstitial::HouseInterstitial(HouseAds& ads, std::string adUnitId)
    : ads_(&ads), adUnitId_(std::move(adUnitId)) {}

void HouseInterstitial::LoadAd(const AdRequest& request) {
    ServiceJournal::Record("ad", "interstitial.load " + request.Describe());
    HouseAds* ads = ads_.Get();
    if (ads == nullptr || loading_ || destroyed_) return;
    loading_ = true;
    std::weak_ptr<HouseInterstitial> self = weak_from_this();
    ads->After(ads->loadDelay, [self] {
        auto ad = self.lock();
        // Destroy can run during the delay; this check keeps a destroyed ad from being marked and
        // recorded as loaded.
        if (!ad || ad->destroyed_) return;
        ad->loading_ = false;
        ad->loaded_ = true;
        ServiceJournal::Record("ad", "interstitial.loaded");
    });
}

void HouseInterstitial::Show() {
    HouseAds* ads = ads_.Get();
    if (!IsLoaded() || ads == nullptr) return;
    loaded_ = false;  // an interstitial is seen once
    ServiceJournal::Record("ad", "interstitial.show");
    ads->OpenInterstitial(shared_from_this());
    ServiceJournal::Record("ad", "interstitial.opened");
    OnAdOpening.Raise();
}

void HouseInterstitial::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    loaded_ = false;
    if (HouseAds* ads = ads_.Get()) ads->DismissInterstitial(*this);
}

void HouseInterstitial::Closed() {
    ServiceJournal::Record("ad", "interstitial.closed");
    OnAdClosed.Raise();
}

}  // namespace Quillmoor::Ads
