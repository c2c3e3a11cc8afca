#pragma once

#include <optional>
#include <string>

#include "services/analytics/AnalyticsEventData.h"

namespace Quillmoor::Analytics {

// One analytics service behind the game's custom events. `eventData` is absent for events
// without parameters; each send gets its own copy, which the adapter may change.
class QM_IAnalyticsAdapter {
public:
    virtual ~QM_IAnalyticsAdapter() = default;
    virtual void SendCustomEvent(const std::string& eventName,
                                 std::optional<AnalyticsEventData> eventData) = 0;
};

}  // namespace Quillmoor::Analytics
