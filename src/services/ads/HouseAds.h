#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"

class Button;
class CanvasGroup;
class LocalizedLabel;

namespace Quillmoor::Ads {

class HouseBannerView;
class HouseInterstitial;

// Our own ad service, standing in for a mobile ad network: it starts after a short
// timer, "loads" ads after another, and shows the game's own messages (tips, features)
// in a banner strip at the bottom of the screen and a full-screen interstitial the player
// closes. Everything it is asked and shows goes to the trace ("ad ..." records); nothing
// leaves the machine. The app builds the strip and the overlay and hands them over.
class HouseAds : public Behaviour {
public:
    static inline HouseAds* Instance = nullptr;

    float initDelay = 0.5f;           // seconds until the service reports it is ready
    float loadDelay = 1.0f;           // seconds an ad takes to load
    float bannerRefreshTime = 45.0f;  // seconds between banner messages
    float fadeTime = 0.2f;

    // The banner strip: its group and the label that shows a tip, by language key.
    CanvasGroup* bannerGroup = nullptr;
    LocalizedLabel* bannerText = nullptr;
    std::vector<std::string> bannerKeys;
    float bannerHeight = 0.0f;  // layout units the strip covers at the bottom of the screen

    // The interstitial overlay: its group, title and body (by language key, one pair per
    // message) and the close control.
    CanvasGroup* interstitialGroup = nullptr;
    LocalizedLabel* interstitialTitle = nullptr;
    LocalizedLabel* interstitialBody = nullptr;
    std::vector<std::pair<std::string, std::string>> interstitialKeys;
    Button* closeButton = nullptr;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Starts the service; `onComplete` runs once it is ready.
    void Initialize(std::function<void()> onComplete);
    std::shared_ptr<HouseBannerView> CreateBanner(const std::string& adUnitId);
    std::shared_ptr<HouseInterstitial> CreateInterstitial(const std::string& adUnitId);

    bool Ready() const { return ready_; }
    // Whether the banner strip is on screen (a banner loaded and asked to show).
    bool BannerVisible() const { return bannerVisible_; }
    // Whether the bottom of the screen is kept for a banner: from the moment one is asked
    // to show, so the layout settles once, before the ad arrives.
    bool BannerReserved() const;
    bool InterstitialOpen() const { return static_cast<bool>(openInterstitial_); }
    // The interstitial overlay took the screen / gave it back.
    Event<> OnOverlayOpened;
    Event<> OnOverlayClosed;

    // For the ad objects: a timer on this service, the overlay opening and closing.
    TweenHandle After(float seconds, std::function<void()> action);
    void OpenInterstitial(std::shared_ptr<HouseInterstitial> ad);
    void DismissInterstitial(const HouseInterstitial& ad);

private:
    void CloseClicked();
    void NextBannerMessage();

    bool initializing_ = false;
    bool ready_ = false;
    bool bannerVisible_ = false;
    size_t bannerMessage_ = 0;
    size_t interstitialMessage_ = 0;
    std::weak_ptr<HouseBannerView> banner_;
    std::shared_ptr<HouseInterstitial> openInterstitial_;
    Subscription closeSub_;
    TweenHandle refresh_;
};

}  // namespace Quillmoor::Ads
