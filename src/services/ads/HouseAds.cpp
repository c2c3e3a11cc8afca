/*
 * Plays the part of an ad network inside the scene, with a banner strip and a full-screen overlay
 * that show localized messages. Update polls the newest banner and fades the strip when its
 * visibility changes, while the overlay is driven by calls: opened with an ad, then either
 * dismissed by code or closed by its button. The open ad is held here until one of those two
 * happens; a banner is only watched, so its creator has to keep it alive.
 */
#include "services/ads/HouseAds.h"

#include "engine/ui/CanvasGroupExtensions.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "services/ServiceJournal.h"
#include "services/ads/HouseBannerView.h"
#include "services/ads/HouseInterstitial.h"
#include "ui/LocalizedLabel.h"

namespace Quillmoor::Ads {

void HouseAds::Awake() {
    if (Instance == nullptr) Instance = this;
    if (bannerGroup != nullptr) CanvasGroupExtensions::Hide(*bannerGroup);
    if (interstitialGroup != nullptr) CanvasGroupExtensions::Hide(*interstitialGroup);
    if (closeButton != nullptr)
        closeSub_ = closeButton->OnClick.Subscribe([this] { CloseClicked(); });
}

void HouseAds::OnDestroy() {
    // A second instance never took the slot, so its end must not clear the first one's.
    if (Instance == this) Instance = nullptr;
}

TweenHandle HouseAds::After(float seconds, std::function<void()> action) {
    return scene().Tweens().DelayedCall(&gameObject(), seconds, std::move(action));
}

void HouseAds::Initialize(std::function<void()> onComplete) {
    ServiceJournal::Record("ad", "init");
    // A repeated call is recorded but starts no second delay, and its onComplete is not kept.
    if (initializing_ || ready_) return;
    initializing_ = true;
    After(initDelay, [this, onComplete = std::move(onComplete)] {
        initializing_ = false;
        ready_ = true;
        ServiceJournal::Record("ad", "ready");
        if (onComplete) onComplete();
    });
}

std::shared_ptr<HouseBannerView> HouseAds::CreateBanner(const std::string& adUnitId) {
    auto view = std::make_shared<HouseBannerView>(*this, adUnitId);
    banner_ = view;  // the strip shows the newest banner
    return view;
}

std::shared_ptr<HouseInterstitial> HouseAds::CreateInterstitial(const std::string& adUnitId) {
    return std::make_shared<HouseInterstitial>(*this, adUnitId);
}

// True from the moment the banner is asked to show, even before it has loaded; Update waits for
// both.
bool HouseAds::BannerReserved() const {
    auto banner = banner_.lock();
    return banner && banner->IsShown();
}

void HouseAds::Update() {
    auto banner = banner_.lock();
    const bool visible = banner && banner->IsLoaded() && banner->IsShown();
    // Acts on changes only, otherwise the fade would restart every frame.
    if (visible == bannerVisible_) return;
    bannerVisible_ = visible;
    if (bannerGroup == nullptr) return;
    if (visible) {
        NextBannerMessage();
        CanvasGroupExtensions::FadeIn(*bannerGroup, fadeTime);
    } else {
        CanvasGroupExtensions::FadeOut(*bannerGroup, fadeTime);
    }
}

void HouseAds::NextBannerMessage() {
    if (bannerText == nullptr || bannerKeys.empty()) return;
    // The running count wraps over the keys: with 3 keys, a count of 4 picks index 1.
    bannerText->SetKey(bannerKeys[bannerMessage_++ % bannerKeys.size()]);
    // Banners refresh now and then, as an ad network's do.
    refresh_.Kill();
    // Each refresh books the next, and the chain ends when the timer finds the strip hidden.
    // Killing the old timer first keeps a single chain when the strip is hidden and shown again
    // within one refresh time.
    refresh_ = After(bannerRefreshTime, [this] {
        if (bannerVisible_) NextBannerMessage();
    });
}

void HouseAds::OpenInterstitial(std::shared_ptr<HouseInterstitial> ad) {
    openInterstitial_ = std::move(ad);
    if (!interstitialKeys.empty()) {
        const auto& [title, body] =
            interstitialKeys[interstitialMessage_++ % interstitialKeys.size()];
        if (interstitialTitle != nullptr) interstitialTitle->SetKey(title);
        if (interstitialBody != nullptr) interstitialBody->SetKey(body);
    }
    if (interstitialGroup != nullptr) CanvasGroupExtensions::FadeIn(*interstitialGroup, fadeTime);
    OnOverlayOpened.Raise();
}

void HouseAds::DismissInterstitial(const HouseInterstitial& ad) {
    // An ad that is not the one on screen must not close another's overlay. The ad is not used
    // after the reset, which may release its last owner.
    if (openInterstitial_.get() != &ad) return;
    openInterstitial_.reset();
    if (interstitialGroup != nullptr) CanvasGroupExtensions::FadeOut(*interstitialGroup, fadeTime);
    OnOverlayClosed.Raise();
}

void HouseAds::CloseClicked() {
    // Emptying the slot first makes a second press during the fade do nothing and lets a listener
    // open another ad. The local pointer keeps this ad alive until Closed returns.
    std::shared_ptr<HouseInterstitial> ad = std::move(openInterstitial_);
    if (!ad) return;
    if (interstitialGroup != nullptr) CanvasGroupExtensions::FadeOut(*interstitialGroup, fadeTime);
    OnOverlayClosed.Raise();
    ad->Closed();
}

}  // namespace Quillmoor::Ads
