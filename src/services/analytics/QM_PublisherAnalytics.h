#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "play/BoardManager.h"

namespace Quillmoor::Analytics {

// Forwards the board controller's level start, completion and restart, with the attempt
// numbers, to the publisher's analytics service; reports the game's start first.
class QM_PublisherAnalytics : public Behaviour {
public:
    static inline QM_PublisherAnalytics* Instance = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void PublisherAnalyticsEvent(BoardManager::PublisherAnalyticsType type, int level,
                                 int attemptNum);

private:
    Subscription sub_;
};

}  // namespace Quillmoor::Analytics
