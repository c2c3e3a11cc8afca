#pragma once

#include <string>

#include "engine/core/Event.h"

namespace Quillmoor::Ads {

// Our stand-in for an ad-mediation service: it takes the account key, starts, and reports
// that it has finished starting. It records the start, never the key.
class HouseMediation {
public:
    Event<> OnSdkInitialized;

    void SetSdkKey(std::string key) { key_ = std::move(key); }
    bool HasSdkKey() const { return !key_.empty(); }
    void InitializeSdk();

private:
    std::string key_;
    bool initialized_ = false;
};

}  // namespace Quillmoor::Ads
