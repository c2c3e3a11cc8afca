#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/SceneObject.h"
#include "services/ads/AdRequest.h"

namespace Quillmoor::Ads {

class HouseAds;

// A full-screen ad of the house ad service: loads, shows once, raises OnAdOpening when it
// covers the screen and OnAdClosed when the player closes it. Once shown or destroyed it
// no longer reports itself loaded.
class HouseInterstitial : public std::enable_shared_from_this<HouseInterstitial> {
public:
    HouseInterstitial(HouseAds& ads, std::string adUnitId);

    Event<> OnAdOpening;
    Event<> OnAdClosed;

    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return loaded_ && !destroyed_; }
    void Show();
    // Takes it off the screen (without a closed event) and unloads it for good.
    void Destroy();

    const std::string& AdUnitId() const { return adUnitId_; }
    bool IsDestroyed() const { return destroyed_; }

private:
    friend class HouseAds;
    void Closed();

    ObjectRef<HouseAds> ads_;
    std::string adUnitId_;
    bool loading_ = false;
    bool loaded_ = false;
    bool destroyed_ = false;
};

}  // namespace Quillmoor::Ads
