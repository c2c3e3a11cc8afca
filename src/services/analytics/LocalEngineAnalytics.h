#pragma once

#include <string>

#include "services/analytics/AnalyticsEventData.h"

namespace Quillmoor::Analytics {

// The engine's own analytics service, kept on this machine: a custom event is a name and
// an optional map of parameters.
class LocalEngineAnalytics {
public:
    // `parameters` may be null (an event without data).
    static void CustomEvent(const std::string& name, const AnalyticsEventData* parameters);
};

}  // namespace Quillmoor::Analytics
