/*
 * Collects keyed labels root by root; the shown list filters the full one, so both share one
 * order.
 */
#include "app/KeyBoundTexts.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"

std::vector<KeyBoundTexts::Entry> KeyBoundTexts::All(const Scene& scene) {
    std::vector<Entry> out;
    for (size_t r = 0; r < scene.RootCount(); ++r)
        for (Label* label : scene.Root(r).GetComponentsInChildren<Label>(true))
            if (!label->textKey.empty()) out.push_back({label->textKey, label});
    return out;
}

// Entries hold plain pointers to labels the scene owns, so use them before anything destroys those
// labels.
std::vector<KeyBoundTexts::Entry> KeyBoundTexts::Shown(const Scene& scene) {
    std::vector<Entry> out;
    for (const Entry& e : All(scene))
        if (e.label->IsActiveAndEnabled() && !e.label->Text().empty() &&
            e.label->DrawColor().a > 0.0f)
            out.push_back(e);
    return out;
}
