/*
 * Registers one scene agent in Instance and lets the static Start record the configuration through
 * it, once per agent.
 */
#include "services/analytics/AttributionAgent.h"

#include <string>

#include "engine/core/Log.h"
#include "services/ServiceJournal.h"

namespace Quillmoor::Analytics {

void AttributionAgent::Awake() {
    // The first agent to wake keeps the place; a later one does not replace it.
    if (Instance == nullptr) Instance = this;
}

void AttributionAgent::OnDestroy() {
    // Only the registered agent clears the pointer, so destroying a duplicate leaves the first one
    // reachable.
    if (Instance == this) Instance = nullptr;
}

void AttributionAgent::Start(const AttributionConfig& config) {
    AttributionAgent* agent = Instance;
    if (agent == nullptr) {
        Log::Error("Install attribution has no agent in the scene; it stays off");
        return;
    }
    if (agent->started_) return;  // one start per run
    agent->started_ = true;
    // The ordered JSON type keeps these fields in the order written here.
    nlohmann::ordered_json line{{"call", "start"},
                                {"appToken", config.appToken},
                                {"environment", ToText(config.environment)},
                                {"allowSuppressLogLevel", config.allowSuppressLogLevel},
                                {"logLevel", ToText(config.logLevel)},
                                {"sendInBackground", config.sendInBackground}};
    ServiceJournal::Analytics("attribution", std::string("start ") + ToText(config.environment),
                              line);
}

}  // namespace Quillmoor::Analytics
