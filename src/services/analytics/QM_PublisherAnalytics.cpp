/*
 * Turns one board event, which carries a type, a level and an attempt number, into the matching
 * call of the publisher's service. Start makes the subscription and PublisherAnalyticsEvent picks
 * the call.
 */
#include "services/analytics/QM_PublisherAnalytics.h"

#include "services/analytics/LocalPublisherAnalytics.h"

namespace Quillmoor::Analytics {

void QM_PublisherAnalytics::Awake() {
    Instance = this;
}

void QM_PublisherAnalytics::OnDestroy() {
    // A later instance may have taken the pointer over in its Awake; the test keeps this one from
    // clearing it.
    if (Instance == this) Instance = nullptr;
}

void QM_PublisherAnalytics::Start() {
    LocalPublisherAnalytics::GameStarted();
    LocalPublisherAnalytics::HideDebugOverlay();
    // The lambda holds a bare `this`, so the subscription is kept as a member and must not outlive
    // the object.
    sub_ = BoardManager::PublisherAnalytics.Subscribe(
        [this](BoardManager::PublisherAnalyticsType type, int level, int attemptNum) {
            PublisherAnalyticsEvent(type, level, attemptNum);
        });
}

void QM_PublisherAnalytics::PublisherAnalyticsEvent(BoardManager::PublisherAnalyticsType type,
                                                    int level, int attemptNum) {
    using Type = BoardManager::PublisherAnalyticsType;
    switch (type) {
        case Type::LevelRestart:
            LocalPublisherAnalytics::LevelRestarted(level, attemptNum);
            break;
        case Type::LevelComplete:
            LocalPublisherAnalytics::LevelCompleted(level, attemptNum);
            break;
        case Type::LevelStart:
            LocalPublisherAnalytics::LevelStarted(level, attemptNum);
            break;
        // Other types are ignored.
        default:
            break;
    }
}

}  // namespace Quillmoor::Analytics
