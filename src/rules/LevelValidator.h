#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "level/LevelCollection.h"
#include "level/LevelModel.h"

// The checks a level file must pass before it ships: everything the game would trip over
// (or silently ignore) in a level's data, each reported with the level and the square.
class LevelValidator {
public:
    struct Finding {
        int level = 0;         // the level's id; 0 for the file as a whole
        std::string message;   // e.g. "second king at (3, 1)"
        bool warning = false;  // worth a look, but the level plays as meant
    };

    struct Options {
        // Also play every reachable state (up to this many per level) to catch slides that
        // only collide after some moves; 0 checks the starting board alone.
        std::size_t exploreStates = 200'000;
        int maxColumns = 8;  // wider boards do not fit a phone screen (a warning)
    };

    // Loads the file as the game does; a file that does not load is one finding (level 0).
    static std::vector<Finding> ValidateFile(const std::string& path, const Options& options);
    static std::vector<Finding> Validate(const LevelCollection& levels, const Options& options);
    static std::vector<Finding> ValidateLevel(const LevelModel& level, const Options& options);

    static bool HasFaults(const std::vector<Finding>& findings);
    // "level 3: second king at (3, 1)", "warning: level 3: ...".
    static std::string ToLine(const Finding& finding);
};
