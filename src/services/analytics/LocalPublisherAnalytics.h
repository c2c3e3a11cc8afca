#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Quillmoor::Analytics {

// The publisher's analytics service, kept on this machine: game start, its debug overlay,
// and level start, completion and restart with the level and attempt numbers.
class LocalPublisherAnalytics {
public:
    // The optional arguments of a level call; the game leaves them all empty.
    struct LevelDetails {
        std::optional<int> score;
        std::optional<int> reward;
        std::vector<std::string> levelCollections;
        std::string missionType;
        std::string missionName;
        std::map<std::string, std::string> extraData;
    };

    static void GameStarted();
    static void HideDebugOverlay();
    static void LevelStarted(int level, int attempt, const LevelDetails& details = {});
    static void LevelCompleted(int level, int attempt, const LevelDetails& details = {});
    static void LevelRestarted(int level, int attempt, const LevelDetails& details = {});

private:
    static void LevelCall(const char* call, int level, int attempt, const LevelDetails& details);
};

}  // namespace Quillmoor::Analytics
