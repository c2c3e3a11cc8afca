// Feeds arbitrary bytes to the level file's load path: the JSON reader and record mapping,
// the checks the game runs at load, the board build, and the level tool's deeper checks
// (which play the level) on whatever passes. A refusal is a std::exception and fine;
// anything else (a crash, a sanitizer report, a leak) is a fault.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "level/Board.h"
#include "level/FileUtils.h"
#include "level/LevelCollection.h"
#include "rules/LevelValidator.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    LevelCollection levels;
    try {
        levels = FileUtils::LoadJsonFile<LevelCollection>(text, "fuzz.json");
    } catch (const std::exception&) {
        return 0;
    }
    bool loads = true;
    try {
        LevelValidator::Check(levels, "fuzz.json");
    } catch (const std::exception&) {
        loads = false;
    }
    // The tool looks at every file, loaded or not; a small budget keeps runs fast.
    LevelValidator::Options tool;
    tool.exploreStates = 300;
    const auto findings = LevelValidator::Validate(levels, tool);
    for (const auto& finding : findings) (void)LevelValidator::ToLine(finding, "fuzz.json");
    if (!loads) return 0;
    // What the game does with a file it accepted: build every board and read every square.
    for (const LevelModel& level : levels.levels) {
        const Board board(level.board);
        for (float y = 0; y < board.size.y; ++y)
            for (float x = 0; x < board.size.x; ++x) (void)board.ElementAt(x, y);
        for (const MovableModel& movable : level.movables) {
            (void)level.GetMovable(movable.trigger);
            for (const MovableSet& block : movable.blocks) (void)block.GetDirection();
        }
    }
    return 0;
}
