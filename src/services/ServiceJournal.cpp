/*
 * Raises each record on a static event and, for analytics, also appends a JSON line to a file per
 * service. The event works without an instance; the file needs the instance registered in Awake
 * and a settings folder.
 */
#include "services/ServiceJournal.h"

namespace Quillmoor {

Event<const std::string&, const std::string&>& ServiceJournal::OnRecord() {
    static Event<const std::string&, const std::string&> records;
    return records;
}

void ServiceJournal::Record(const std::string& kind, const std::string& details) {
    OnRecord().Raise(kind, details);
}

void ServiceJournal::Analytics(const std::string& service, const std::string& details,
                               const nlohmann::ordered_json& line) {
    Record("analytics", details.empty() ? service : service + " " + details);
    if (Instance != nullptr) Instance->Append(service, line.dump());
}

void ServiceJournal::Awake() {
    if (Instance == nullptr) Instance = this;
}

void ServiceJournal::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ServiceJournal::Append(const std::string& service, const std::string& line) {
    if (settingsFolder.empty()) return;
    // A service's first use creates a null entry, filled just below; its path and size limit are
    // fixed from then on.
    auto& file = files_[service];
    if (!file)
        file = std::make_unique<JsonLinesFile>(settingsFolder / "analytics" / (service + ".jsonl"),
                                               maxFileBytes);
    file->Append(line);
}

}  // namespace Quillmoor
