#pragma once

#include "services/analytics/QM_IAnalyticsAdapter.h"

namespace Quillmoor::Analytics {

// The engine's analytics service: the name and the map as they are.
class QM_EngineAnalyticsAdapter : public QM_IAnalyticsAdapter {
public:
    void SendCustomEvent(const std::string& eventName,
                         std::optional<AnalyticsEventData> eventData) override;
};

}  // namespace Quillmoor::Analytics
