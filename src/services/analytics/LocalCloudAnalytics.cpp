/*
 * Writes each event to the journal twice over, as a readable text and as structured JSON.
 */
#include "services/analytics/LocalCloudAnalytics.h"

#include "services/ServiceJournal.h"

namespace Quillmoor::Analytics {

void LocalCloudAnalytics::LogEvent(const std::string& name) {
    ServiceJournal::Analytics("cloud", name, {{"event", name}});
}

void LocalCloudAnalytics::LogEvent(const std::string& name,
                                   const std::vector<Parameter>& parameters) {
    std::string shown = name;
    // Created as an array, so an empty parameter list is written as [] and not as null.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Parameter& p : parameters) {
        // Event "win" with level 3 reads "win level=3".
        shown += " " + p.name + "=" + p.value;
        list.push_back({{"name", p.name}, {"value", p.value}});
    }
    ServiceJournal::Analytics("cloud", shown, {{"event", name}, {"parameters", list}});
}

}  // namespace Quillmoor::Analytics
