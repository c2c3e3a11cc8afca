/*
 * Records publisher calls in the journal. Starting the game and hiding the overlay write fixed
 * entries, while the three level calls differ only in the name they pass to LevelCall, which
 * builds their entry.
 */
#include "services/analytics/LocalPublisherAnalytics.h"

#include <string>

#include "services/ServiceJournal.h"

namespace Quillmoor::Analytics {

void LocalPublisherAnalytics::GameStarted() {
    ServiceJournal::Analytics("publisher", "start", {{"call", "start"}});
}

void LocalPublisherAnalytics::HideDebugOverlay() {
    ServiceJournal::Analytics("publisher", "debug_overlay.hide", {{"call", "debug_overlay.hide"}});
}

void LocalPublisherAnalytics::LevelStarted(int level, int attempt, const LevelDetails& details) {
    LevelCall("level_start", level, attempt, details);
}

void LocalPublisherAnalytics::LevelCompleted(int level, int attempt, const LevelDetails& details) {
    LevelCall("level_complete", level, attempt, details);
}

void LocalPublisherAnalytics::LevelRestarted(int level, int attempt, const LevelDetails& details) {
    LevelCall("level_restart", level, attempt, details);
}

// Shared by the level calls, so a field added here appears in all three.
void LocalPublisherAnalytics::LevelCall(const char* call, int level, int attempt,
                                        const LevelDetails& details) {
    nlohmann::ordered_json line{{"call", call}, {"level", level}, {"attempt", attempt}};
    // A missing score is written as null and the field stays, so it differs from a score of 0; the
    // reward works the same way.
    line["score"] = details.score ? nlohmann::ordered_json(*details.score) : nullptr;
    line["reward"] = details.reward ? nlohmann::ordered_json(*details.reward) : nullptr;
    line["levelCollections"] = details.levelCollections;
    line["missionType"] = details.missionType;
    line["missionName"] = details.missionName;
    line["extraData"] = details.extraData;
    // The readable text has just the call, level and attempt, such as "level_start 7 2"; the
    // details go only into the JSON line.
    ServiceJournal::Analytics(
        "publisher",
        std::string(call) + " " + std::to_string(level) + " " + std::to_string(attempt), line);
}

}  // namespace Quillmoor::Analytics
