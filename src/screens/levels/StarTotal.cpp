/*
 * Sums the best stars of all levels into a localized label, checking the selector each frame but
 * counting only on the first usable update, on opening, or on a language change while open.
 */
#include "screens/levels/StarTotal.h"

#include <fmt/format.h>

#include "data/DataManager.h"
#include "data/LevelResults.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Label.h"
#include "screens/levels/LevelSelector.h"

int StarTotal::Won(int levels) {
    int won = 0;
    for (int level = 1; level <= levels; ++level) won += LevelResults::BestStars(level);
    return won;
}

void StarTotal::Update() {
    if (selector == nullptr || label == nullptr || DataManager::Instance == nullptr) return;
    const bool open = selector->isOpen;
    const std::string language =
        Localization::Instance != nullptr ? Localization::Instance->CurrentLanguage() : "";
    // Counted as the selector opens (and again for another language while it is open).
    const bool count = !shown_ || (open && (!wasOpen_ || language != shownLanguage_));
    // Stored before the early return, so a closing is noted too and the next opening counts again.
    wasOpen_ = open;
    if (!count) return;
    shown_ = true;
    shownLanguage_ = language;
    const int levels = DataManager::Instance->MaxLevel();
    label->textKey = "levels_stars";
    const std::string format =
        Localization::Instance != nullptr ? Localization::Instance->GetText("levels_stars") : "{0}";
    // The format comes from the translation at run time, so a malformed one throws here and the
    // label shows the bare sum. With 10 levels the second argument is 30.
    try {
        label->SetText(fmt::format(fmt::runtime(format), Won(levels), 3 * levels));
    } catch (const fmt::format_error&) {
        label->SetText(std::to_string(Won(levels)));
    }
}
