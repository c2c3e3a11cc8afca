/*
 * Raises the bottom edge of the HUD and of each foot by the banner's height, rewriting them only
 * when that height changes.
 */
#include "app/BannerInset.h"

#include "engine/ui/RectTransform.h"
#include "services/ads/HouseAds.h"

using Quillmoor::Ads::HouseAds;

void BannerInset::Update() {
    const HouseAds* ads = HouseAds::Instance;
    const float inset = ads != nullptr && ads->BannerReserved() ? ads->bannerHeight : 0.0f;
    if (inset == applied_) return;
    applied_ = inset;
    std::vector<RectTransform*> lifted = feet;
    lifted.push_back(hud);
    for (RectTransform* rect : lifted) {
        if (rect == nullptr) continue;
        // Stretched with its bottom edge raised by `inset` (y grows downwards).
        rect->sizeDelta.y = -inset;
        // With a centred pivot, half the inset keeps the top edge still: at 50, the rect is 50
        // shorter and its centre 25 higher.
        rect->anchoredPosition.y = -inset / 2.0f;
    }
}
