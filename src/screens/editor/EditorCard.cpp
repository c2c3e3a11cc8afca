/*
 * Fills a translated pattern with its arguments, and shrinks a card to the room its canvas has.
 * Neither reports a failure: the text falls back to the key or the raw pattern, and the card keeps
 * its scale.
 */
#include "screens/editor/EditorCard.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include <algorithm>

#include "engine/i18n/Localization.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

std::string EditorText(const std::string& key, const std::vector<std::string>& args) {
    if (Localization::Instance == nullptr || key.empty()) return key;
    const std::string pattern = Localization::Instance->GetText(key);
    try {
        fmt::dynamic_format_arg_store<fmt::format_context> store;
        for (const std::string& a : args) store.push_back(a);
        // Pads to two arguments, so a pattern with {1} formats with an empty text instead of
        // throwing.
        for (size_t i = args.size(); i < 2; ++i) store.push_back(std::string());
        return fmt::vformat(pattern, store);
    } catch (const fmt::format_error&) {
        return pattern;
    }
}

void FitEditorCard(RectTransform* card, Vec2 design) {
    Canvas* canvas = card != nullptr ? card->GetCanvas() : nullptr;
    if (canvas == nullptr) return;
    const Vec2 screen = canvas->Size();
    // Clear of the HUD's top row and of the banner under the board.
    const float scale =
        std::min({1.0f, (screen.x - 48.0f) / design.x, (screen.y - 280.0f) / design.y});
    // A design of 1800 by 1000 on a 1920 by 1080 canvas gives min(1, 1.04, 0.8) = 0.8.
    if (card->gameObject().LocalScale().x != scale)
        card->gameObject().SetLocalScale({scale, scale, 1.0f});
}
