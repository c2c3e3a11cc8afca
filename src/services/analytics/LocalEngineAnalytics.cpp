/*
 * Records a custom event with its parameters as a JSON map.
 */
#include "services/analytics/LocalEngineAnalytics.h"

#include "services/ServiceJournal.h"

namespace Quillmoor::Analytics {

void LocalEngineAnalytics::CustomEvent(const std::string& name,
                                       const AnalyticsEventData* parameters) {
    nlohmann::ordered_json line{{"event", name}};
    // The dash stands for both null and empty parameters; the JSON line tells them apart, with no
    // "parameters" field for null and {} for empty.
    std::string shown = "-";
    if (parameters != nullptr) {
        nlohmann::ordered_json map = nlohmann::ordered_json::object();
        for (const auto& entry : *parameters) {
            const std::string& key = entry.first;
            // Visiting keeps the value's type, so true stays a JSON boolean and 3 a number.
            std::visit([&map, &key](const auto& v) { map[key] = v; }, entry.second);
        }
        line["parameters"] = map;
        if (!map.empty()) shown = map.dump();
    }
    ServiceJournal::Analytics("engine", name + " " + shown, line);
}

}  // namespace Quillmoor::Analytics
