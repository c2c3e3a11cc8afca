#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"

namespace Quillmoor::Ads {
class HouseAds;
}

// While the house interstitial covers the screen the board takes no input, keys included,
// as under an ad network's full-screen ad; closing it gives the board back.
class AdPause : public Behaviour {
public:
    Quillmoor::Ads::HouseAds* ads = nullptr;

    void Awake() override;

private:
    bool paused_ = false;
    Subscription openedSub_, closedSub_;
};
