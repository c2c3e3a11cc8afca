#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "services/JsonLinesFile.h"

namespace Quillmoor {

// Where the game's local stand-ins for the outside services put what they receive.
// Nothing leaves the machine: every send is one trace record ("analytics engine ...",
// "ad banner.show"), and each analytics service also appends one JSON object a line to
// analytics/<service>.jsonl in the settings folder (none when the run has no folder).
class ServiceJournal : public Behaviour {
public:
    std::filesystem::path settingsFolder;  // empty: trace records only
    std::uintmax_t maxFileBytes = JsonLinesFile::kDefaultMaxBytes;

    static inline ServiceJournal* Instance = nullptr;

    // Every record: its trace kind ("analytics", "ad") and details.
    static Event<const std::string&, const std::string&>& OnRecord();

    // A trace record only.
    static void Record(const std::string& kind, const std::string& details);
    // "analytics <service> <details>", and `line` in the service's own file.
    static void Analytics(const std::string& service, const std::string& details,
                          const nlohmann::ordered_json& line);

    void Awake() override;
    void OnDestroy() override;

private:
    void Append(const std::string& service, const std::string& line);
    std::map<std::string, std::unique_ptr<JsonLinesFile>> files_;
};

}  // namespace Quillmoor
