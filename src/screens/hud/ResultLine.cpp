/*
 * Picks one of four texts by which figures are known, then fills in the numbers; Make(3, 0, 4)
 * uses "moves_line_par" with 3 and 4.
 */
#include "screens/hud/ResultLine.h"

#include <fmt/format.h>

#include "engine/i18n/Localization.h"

ResultLine ResultLine::Make(int moves, int yourBest, int par) {
    const bool best = yourBest > 0, known = par > 0;
    ResultLine line;
    if (best && known)
        line.key = "moves_line_best_par";
    else if (best)
        line.key = "moves_line_best";
    else if (known)
        line.key = "moves_line_par";
    else
        line.key = "moves_line";
    const Localization* words = Localization::Instance;
    // Without a Localization the key itself is the format. It has no placeholders, so the line
    // shows the bare key.
    const std::string format = words != nullptr ? words->GetText(line.key) : line.key;
    // Translations are parsed at run time, so a bad placeholder throws here instead of failing the
    // build.
    try {
        if (best && known)
            line.text = fmt::format(fmt::runtime(format), moves, yourBest, par);
        else if (best)
            line.text = fmt::format(fmt::runtime(format), moves, yourBest);
        else if (known)
            line.text = fmt::format(fmt::runtime(format), moves, par);
        else
            line.text = fmt::format(fmt::runtime(format), moves);
    } catch (const fmt::format_error&) {
        line.text = std::to_string(moves);  // a broken translation still counts
    }
    return line;
}
