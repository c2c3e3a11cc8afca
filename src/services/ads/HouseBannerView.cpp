/*
 * Tracks a banner's load and visibility as separate flags, so Show and Hide work the same before,
 * during or after the delayed load that LoadAd hands to the ad service.
 */
#include "services/ads/HouseBannerView.h"

#include "services/ServiceJournal.h"
#include "services/ads/HouseAds.h"

namespace Quillmoor::Ads {

HouseBannerView::HouseBannerView(HouseAds& ads, std::string adUnitId)
    : ads_(&ads), adUnitId_(std::move(adUnitId)) {}

void HouseBannerView::LoadAd(const AdRequest& request) {
    ServiceJournal::Record("ad", "banner.load " + request.Describe());
    HouseAds* ads = ads_.Get();
    if (ads == nullptr || loading_) return;
    loading_ = true;
    // The callback holds a weak reference, so a waiting load does not keep a dropped banner alive.
    std::weak_ptr<HouseBannerView> self = weak_from_this();
    ads->After(ads->loadDelay, [self] {
        if (auto view = self.lock()) {
            view->loading_ = false;
            view->loaded_ = true;
            ServiceJournal::Record("ad", "banner.loaded");
        }
    });
}

void HouseBannerView::Show() {
    ServiceJournal::Record("ad", "banner.show");
    shown_ = true;
}

void HouseBannerView::Hide() {
    shown_ = false;
}

}  // namespace Quillmoor::Ads
