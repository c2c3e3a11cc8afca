/*
 * Each frame matches the marker's glyph to the section's interactable flag, assigning only on
 * change.
 */
#include "ui/SectionMarker.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

void SectionMarker::Update() {
    if (marker == nullptr || section == nullptr) return;
    const std::string& glyph = section->interactable ? open : shut;
    if (marker->sprite != glyph) marker->sprite = glyph;
}
