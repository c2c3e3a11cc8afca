// Feeds arbitrary text to the share-code reader. A code it takes must come back the same
// through a new code, and its level must pass through the check and the gate to the board
// (the level file's own checks) without a fault of the sanitizers; a code it refuses must
// say why.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "editor/LevelCheck.h"
#include "editor/LevelCode.h"
#include "engine/core/Log.h"
#include "rules/LevelValidator.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const LevelCode::Decoded decoded = LevelCode::Decode(text);
    if (decoded.error != LevelCode::Error::None) {
        if (decoded.level || LevelCode::ToText(decoded.error).empty()) std::abort();
        return 0;
    }
    if (!decoded.level) std::abort();
    const EditableLevel& level = *decoded.level;
    // The round trip: the same level, and the same code once written by us.
    const std::string code = LevelCode::Encode(level);
    const LevelCode::Decoded again = LevelCode::Decode(code);
    if (again.error != LevelCode::Error::None || !again.level || !(*again.level == level))
        std::abort();
    if (LevelCode::Encode(*again.level) != code) std::abort();
    // The check, kept small so every input is quick.
    const LevelCheck::Outcome outcome = LevelCheck::Run(level, nullptr, 2'000);
    if (outcome.ToLine().empty()) std::abort();
    // What the board's gate runs before it builds the level.
    LevelValidator::Options checks;
    checks.exploreStates = 500;
    (void)LevelValidator::ValidateLevel(level.ToLevel(1), checks);
    return 0;
}
