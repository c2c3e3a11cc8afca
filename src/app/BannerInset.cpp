#include "app/BannerInset.h"

#include "engine/ui/RectTransform.h"
#include "services/ads/HouseAds.h"

using Quillmoor::Ads::HouseAds;

void BannerInset::Update() {
    const HouseAds* ads = HouseAds::Instance;
    const float inset = ads != nullptr && ads->BannerReserved() ? ads->bannerHeight : 0.0f;
    if (hud == nullptr || inset == applied_) return;
    applied_ = inset;
    // Stretched with its bottom edge raised by `inset` (y grows downwards).
    hud->sizeDelta.y = -inset;
    hud->anchoredPosition.y = -inset / 2.0f;
}
