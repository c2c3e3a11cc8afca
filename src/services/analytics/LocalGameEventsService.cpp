#include "services/analytics/LocalGameEventsService.h"

#include <fmt/format.h>

#include "services/ServiceJournal.h"

namespace Quillmoor::Analytics {

void LocalGameEventsService::Initialize() {
    // Nothing to set up for a service that only records what it gets.
}

void LocalGameEventsService::SendEvent(const std::string& id) {
    ServiceJournal::Analytics("gameevents", id, {{"id", id}});
}

void LocalGameEventsService::SendEvent(const std::string& id, float value) {
    ServiceJournal::Analytics("gameevents", id + " " + fmt::format("{:.1f}", value),
                              {{"id", id}, {"value", value}});
}

}  // namespace Quillmoor::Analytics
