#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"

namespace Quillmoor::Analytics {

class QM_IAnalyticsAdapter;

// Wires the game's events to the three analytics services on its first frame: level
// started, level ended, menu viewed and consent accepted, then "loading_end" at once.
// The wiring lasts for the run; the subscriptions hold the adapters.
class QM_AnalyticsInitializer : public Behaviour {
public:
    void Start() override;

    void RegisterAdapter(std::shared_ptr<QM_IAnalyticsAdapter> handler);

private:
    std::vector<Subscription> subs_;
};

}  // namespace Quillmoor::Analytics
