#include "services/ads/QM_MediationInitializer.h"

namespace Quillmoor::Ads {

void QM_MediationInitializer::Awake() {
    if (sdkKey.empty()) return;  // the build settings already said why
    initializedSub_ = mediation_.OnSdkInitialized.Subscribe([] {});
    mediation_.SetSdkKey(sdkKey);
    mediation_.InitializeSdk();
}

}  // namespace Quillmoor::Ads
