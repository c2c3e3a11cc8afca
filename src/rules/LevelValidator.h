#pragma once

#include <atomic>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "level/LevelCollection.h"
#include "level/LevelModel.h"

// The checks a level file must pass, shared by the game (at load, where the first fault
// refuses the file) and the level tool (which lists them all): everything the game would
// trip over, or silently ignore, in a level's data, each named with the level and the
// square or field.
class LevelValidator {
public:
    // Limits of the level data. Larger boards take long to build for no game; longer
    // slides carry tiles out of any view.
    static constexpr int MAX_BOARD_SIDE = 32;
    // A level file with more levels is refused: nobody plays them, and every one costs
    // memory and a button in the level selector.
    static constexpr int MAX_LEVELS = 10'000;
    static constexpr int MIN_STEPS = 1;
    static constexpr int MAX_STEPS = 64;

    struct Finding {
        std::optional<int> level;  // the level's id; none for the file as a whole
        std::string message;       // e.g. "second king at (3, 1)"
        bool warning = false;      // worth a look, but the level plays as meant
        // A fault the game refuses the file for at load; the others it plays through.
        bool refusesLoad = false;
    };

    struct Options {
        // Also play every reachable state (up to this many per level) to catch slides that
        // only collide after some moves; 0 checks the starting board alone (the game's
        // load does that).
        std::size_t exploreStates = 200'000;
        int maxColumns = 8;  // wider boards do not fit a phone screen (a warning)
        // Set from another thread to stop playing the states early (the editor's check).
        const std::atomic<bool>* cancel = nullptr;
    };

    // Loads the file as the game does; a file that does not load is one finding.
    static std::vector<Finding> ValidateFile(const std::string& path, const Options& options);
    static std::vector<Finding> Validate(const LevelCollection& levels, const Options& options);
    static std::vector<Finding> ValidateLevel(const LevelModel& level, const Options& options);

    // The game's load: the starting-board checks of Validate. The first finding that
    // refuses the load throws std::runtime_error with one line naming `source` (the file);
    // otherwise every finding goes to the debug log.
    static void Check(const LevelCollection& levels, const std::string& source);

    static bool HasFaults(const std::vector<Finding>& findings);
    // "level 3: second king at (3, 1)", "warning: level 3: ...", "file: ...".
    static std::string ToLine(const Finding& finding);
    // The same with the file's name in front of the level: "levels.json: level 3: ...".
    static std::string ToLine(const Finding& finding, const std::string& source);
};
