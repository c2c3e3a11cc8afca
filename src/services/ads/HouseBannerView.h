#pragma once

#include <memory>
#include <string>

#include "engine/scene/SceneObject.h"
#include "services/ads/AdRequest.h"

namespace Quillmoor::Ads {

class HouseAds;

// A banner placement of the house ad service, at the bottom of the screen. It shows once
// it has loaded and been asked to show, whichever comes first.
class HouseBannerView : public std::enable_shared_from_this<HouseBannerView> {
public:
    HouseBannerView(HouseAds& ads, std::string adUnitId);

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();

    const std::string& AdUnitId() const { return adUnitId_; }
    bool IsLoaded() const { return loaded_; }
    bool IsShown() const { return shown_; }

private:
    ObjectRef<HouseAds> ads_;
    std::string adUnitId_;
    bool loading_ = false;
    bool loaded_ = false;
    bool shown_ = false;
};

}  // namespace Quillmoor::Ads
