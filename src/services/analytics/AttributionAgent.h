#pragma once

#include "engine/scene/Behaviour.h"
#include "services/analytics/AttributionConfig.h"

namespace Quillmoor::Analytics {

// The install-attribution service's own scene component, kept on this machine: once
// started it records the start with its configuration.
class AttributionAgent : public Behaviour {
public:
    static inline AttributionAgent* Instance = nullptr;

    // Starts the service on the agent in the scene; nothing happens without one.
    static void Start(const AttributionConfig& config);

    void Awake() override;
    void OnDestroy() override;

    bool Started() const { return started_; }

private:
    bool started_ = false;
};

}  // namespace Quillmoor::Analytics
