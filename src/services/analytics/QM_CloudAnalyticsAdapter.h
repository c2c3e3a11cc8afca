#pragma once

#include "services/analytics/QM_IAnalyticsAdapter.h"

namespace Quillmoor::Analytics {

// The cloud service: every entry becomes a string parameter, in order; an event with no
// entries is logged by its name alone.
class QM_CloudAnalyticsAdapter : public QM_IAnalyticsAdapter {
public:
    void SendCustomEvent(const std::string& eventName,
                         std::optional<AnalyticsEventData> eventData) override;
};

}  // namespace Quillmoor::Analytics
