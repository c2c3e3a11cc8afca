/*
 * Builds the attribution settings from the app token, creates an object to carry the agent, and
 * then starts the agent with those settings.
 */
#include "services/analytics/QM_Attribution.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "services/analytics/AttributionAgent.h"

namespace Quillmoor::Analytics {

void QM_Attribution::Start() {
    if (!appToken.empty()) InitAttribution(appToken);
}

// Does not check the token: the empty test is in Start, which a direct call bypasses.
void QM_Attribution::InitAttribution(const std::string& token) {
    AttributionConfig config(token, AttributionEnvironment::Production, true);
    config.logLevel = AttributionLogLevel::Info;
    config.sendInBackground = true;
    scene().CreateObject("Attribution").AddComponent<AttributionAgent>();
    AttributionAgent::Start(config);
}

}  // namespace Quillmoor::Analytics
