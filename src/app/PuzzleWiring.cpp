#include "app/PuzzleWiring.h"

#include <ctime>
#include <random>

#include "app/GameScene.h"
#include "engine/prefs/PrefsStore.h"
#include "level/CalendarDay.h"
#include "play/PuzzleMode.h"

namespace {

CalendarDay LocalToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#if defined(_WIN32)
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return CalendarDay{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace

void WirePuzzles(PuzzleMode& mode, const GameOptions& options) {
    if (const auto day = CalendarDay::Parse(options.date)) {
        const CalendarDay fixed = *day;
        mode.today = [fixed] { return fixed; };
    } else {
        mode.today = LocalToday;
    }
    mode.waitForPuzzle = options.waitForSearches;
    // Drawn once and kept, so a player's fresh puzzles never repeat another's sequence;
    // headless runs keep to one sequence, as their traces must.
    constexpr const char* kBase = "Puzzle.Base";
    PrefsStore* prefs = PrefsStore::Instance;
    if (prefs != nullptr && !options.waitForSearches && !prefs->HasKey(kBase))
        prefs->SetInt(kBase, static_cast<int>(std::random_device{}() & 0x7FFFFFFF));
    mode.seedBase =
        prefs != nullptr && !options.waitForSearches ? static_cast<std::uint64_t>(prefs->GetInt(kBase, 1)) : 1;
}
