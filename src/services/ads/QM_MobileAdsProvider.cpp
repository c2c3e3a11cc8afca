/*
 * Connects the provider interface to the ad service found through HouseAds::Instance. Initialize
 * forwards the service's ready callback as an event, and the load methods create ads that the show
 * methods later display. An interstitial's own events are passed on or used to discard it once
 * closed.
 */
#include "services/ads/QM_MobileAdsProvider.h"

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "services/ads/HouseAds.h"
#include "services/ads/HouseBannerView.h"
#include "services/ads/HouseInterstitial.h"

namespace Quillmoor::Ads {

namespace {

const std::string kIdfaKey = "IDFA";

HouseAds* Service() {
    if (HouseAds::Instance == nullptr) Log::Error("No ad service in the scene; no ad is requested");
    return HouseAds::Instance;
}

}  // namespace

QM_MobileAdsProvider::QM_MobileAdsProvider(std::string interstitialId, std::string bannerId)
    : INTERSTITIAL_ID(std::move(interstitialId)), BANNER_ID(std::move(bannerId)) {}

QM_MobileAdsProvider::~QM_MobileAdsProvider() = default;

AdRequest QM_MobileAdsProvider::CreateRequest() {
    AdRequest request;
    const std::string idfa =
        PrefsStore::Instance != nullptr ? PrefsStore::Instance->GetString(kIdfaKey, "") : "";
    request.AddExtra("npa", idfa);
    return request;
}

// Without a service this returns before any callback is registered, so the ready event is not
// raised and whatever waits for it does not start.
void QM_MobileAdsProvider::Initialize() {
    HouseAds* ads = Service();
    if (ads == nullptr) return;
    // The callback captures a raw this; the weak token expires with the provider, so a late
    // callback does not touch a destroyed object.
    std::weak_ptr<bool> alive = alive_;
    ads->Initialize([this, alive] {
        if (alive.lock()) onInitialize_.Raise();  // the service's status is not needed
    });
}

void QM_MobileAdsProvider::LoadBannerAd() {
    HouseAds* ads = Service();
    if (ads == nullptr || BANNER_ID.empty()) return;
    const AdRequest request = CreateRequest();
    bannerView = ads->CreateBanner(BANNER_ID);
    bannerView->LoadAd(request);
}

void QM_MobileAdsProvider::ShowBannerAd() {
    if (bannerView) bannerView->Show();
}

void QM_MobileAdsProvider::LoadInterstitialAd() {
    // A loaded ad is kept until shown, so repeated requests don't replace it.
    if (interstitialAd && interstitialAd->IsLoaded()) return;
    HouseAds* ads = Service();
    if (ads == nullptr || INTERSTITIAL_ID.empty()) return;
    interstitialAd = ads->CreateInterstitial(INTERSTITIAL_ID);
    openingSub_ = interstitialAd->OnAdOpening.Subscribe([this] {
        if (onShowInterstitialAd_.HasSubscribers()) onShowInterstitialAd_.Raise();
    });
    // Moving the pointer out empties interstitialAd before Destroy runs, while the local keeps the
    // ad alive through that call.
    closedSub_ = interstitialAd->OnAdClosed.Subscribe([this] {
        // The finished ad is thrown away; the next one is loaded afresh.
        if (auto finished = std::move(interstitialAd)) finished->Destroy();
    });
    interstitialAd->LoadAd(CreateRequest());
}

void QM_MobileAdsProvider::ShowInterstitialAd() {
    if (interstitialAd && interstitialAd->IsLoaded()) interstitialAd->Show();
}

}  // namespace Quillmoor::Ads
