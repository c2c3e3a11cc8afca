/*
 * Starts mediation at most once, and only with a key.
 */
#include "services/ads/HouseMediation.h"

#include "engine/core/Log.h"
#include "services/ServiceJournal.h"

namespace Quillmoor::Ads {

void HouseMediation::InitializeSdk() {
    if (key_.empty()) {
        Log::Error("Ad mediation has no key; it stays off");
        return;
    }
    if (initialized_) return;
    // Set before the event, so a subscriber calling back in returns early.
    initialized_ = true;
    ServiceJournal::Record("ad", "mediation.init");
    OnSdkInitialized.Raise();
}

}  // namespace Quillmoor::Ads
