/*
 * Estimates text size from the font size alone and picks between that estimate and an installed
 * measurer.
 */
#include "engine/ui/TextMeasurer.h"

float TextMeasurer::Width(std::string_view text, float fontSize, bool) const {
    // Characters, not bytes: the chess glyphs take three bytes each.
    size_t characters = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx; skipping them counts "é" once.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++characters;
    return 0.55f * fontSize * static_cast<float>(characters);
}

float TextMeasurer::LineHeight(float fontSize) const {
    return 1.2f * fontSize;
}

const TextMeasurer& TextMeasurer::Current() {
    static const TextMeasurer estimate;
    return Instance ? *Instance : estimate;
}
