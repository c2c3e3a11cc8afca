#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "ui/PanelStack.h"

namespace Quillmoor::Ads {
class HouseAds;
}

// The house interstitial as a panel: while it covers the screen it is the top of the
// panel stack, so the board takes no input (keys included), as under an ad network's
// full-screen ad, and no menu opens. Closing it gives the board back only as far as the
// rest allows: a menu open behind it, a walk or a missing board keep the gate shut.
class AdPause : public Behaviour {
public:
    Quillmoor::Ads::HouseAds* ads = nullptr;

    void Awake() override;
    void OnDestroy() override;

private:
    PanelStack::Panel panel_;
    Subscription openedSub_, closedSub_;
};
