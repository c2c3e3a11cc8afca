/*
 * Folds an event into one id string plus at most one number, dropping the keys.
 */
#include "services/analytics/QM_GameEventsAnalyticsAdapter.h"

#include "services/analytics/LocalGameEventsService.h"

namespace Quillmoor::Analytics {

QM_GameEventsAnalyticsAdapter::QM_GameEventsAnalyticsAdapter() {
    // Done on construction, so it precedes any send through this adapter.
    LocalGameEventsService::Initialize();
}

void QM_GameEventsAnalyticsAdapter::SendCustomEvent(const std::string& eventName,
                                                    std::optional<AnalyticsEventData> eventData) {
    if (!eventData) {
        LocalGameEventsService::SendEvent(eventName);
        return;
    }
    std::optional<AnalyticsValue> movements;
    if (const AnalyticsValue* m = eventData->Find("movements")) {
        // Copied before Remove, which may invalidate the pointer into the data.
        movements = *m;
        eventData->Remove("movements");
    }
    std::string id = eventName;
    // For example, "level_started" with level_id "ZVB1.7" becomes "level_started:ZVB1.7".
    for (const auto& [key, value] : *eventData) id += ":" + ToText(value);
    if (!movements) {
        LocalGameEventsService::SendEvent(id);
        return;
    }
    float value = 0.0f;
    if (const auto* i = std::get_if<int>(&*movements))
        value = static_cast<float>(*i);
    else if (const auto* b = std::get_if<bool>(&*movements))
        value = *b ? 1.0f : 0.0f;
    else
        // Text that reads as a number counts as that number; anything else as 0.
        try {
            // A leading number is enough: "12 moves" gives 12. Text without one, or with one
            // beyond a float's range, throws.
            value = std::stof(std::get<std::string>(*movements));
        } catch (const std::exception&) {
            value = 0.0f;
        }
    LocalGameEventsService::SendEvent(id, value);
}

}  // namespace Quillmoor::Analytics
