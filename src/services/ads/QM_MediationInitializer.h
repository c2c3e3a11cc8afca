#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "services/ads/HouseMediation.h"

namespace Quillmoor::Ads {

// Starts ad mediation when it is created, consent or not, with the key from the build
// settings and no ad unit ids. Without a valid key it stays off.
class QM_MediationInitializer : public Behaviour {
public:
    std::string sdkKey;  // from the build settings; empty when they have none

    void Awake() override;

    const HouseMediation& Mediation() const { return mediation_; }

private:
    HouseMediation mediation_;
    Subscription initializedSub_;
};

}  // namespace Quillmoor::Ads
