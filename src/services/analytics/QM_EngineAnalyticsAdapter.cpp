/*
 * Passes events through without converting them.
 */
#include "services/analytics/QM_EngineAnalyticsAdapter.h"

#include "services/analytics/LocalEngineAnalytics.h"

namespace Quillmoor::Analytics {

void QM_EngineAnalyticsAdapter::SendCustomEvent(const std::string& eventName,
                                                std::optional<AnalyticsEventData> eventData) {
    // Absent data becomes a null pointer; otherwise the pointer is to this call's own parameter,
    // which ends with the call.
    LocalEngineAnalytics::CustomEvent(eventName, eventData ? &*eventData : nullptr);
}

}  // namespace Quillmoor::Analytics
