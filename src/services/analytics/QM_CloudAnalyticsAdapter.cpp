/*
 * Flattens the event's typed values to text, since the service is handed pairs of strings.
 */
#include "services/analytics/QM_CloudAnalyticsAdapter.h"

#include "services/analytics/LocalCloudAnalytics.h"

namespace Quillmoor::Analytics {

void QM_CloudAnalyticsAdapter::SendCustomEvent(const std::string& eventName,
                                               std::optional<AnalyticsEventData> eventData) {
    std::vector<LocalCloudAnalytics::Parameter> parameters;
    if (eventData)
        for (const auto& [key, value] : *eventData) parameters.push_back({key, ToText(value)});
    // Empty both when no data came and when the data had no entries, so the two cases are logged
    // alike.
    if (parameters.empty())
        LocalCloudAnalytics::LogEvent(eventName);
    else
        LocalCloudAnalytics::LogEvent(eventName, parameters);
}

}  // namespace Quillmoor::Analytics
