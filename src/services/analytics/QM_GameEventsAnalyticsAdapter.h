#pragma once

#include "services/analytics/QM_IAnalyticsAdapter.h"

namespace Quillmoor::Analytics {

// The game-events service: the name and every value but "movements" joined by colons
// into one id ("level_end:ZVB1.7:True"); "movements", when there is one, is the event's
// numeric value.
class QM_GameEventsAnalyticsAdapter : public QM_IAnalyticsAdapter {
public:
    QM_GameEventsAnalyticsAdapter();
    void SendCustomEvent(const std::string& eventName,
                         std::optional<AnalyticsEventData> eventData) override;
};

}  // namespace Quillmoor::Analytics
