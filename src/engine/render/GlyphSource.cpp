/*
 * Decodes UTF-8 one code point per call, with the caller's `i`, which must start below the text's
 * size, carrying the position.
 */
#include "engine/render/GlyphSource.h"

uint32_t GlyphSource::NextCodepoint(std::string_view text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    if (c < 0x80) {
        ++i;
        return c;
    }
    const int extra = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
        ++i;
        return 0xFFFD;
    }
    // Keeps the lead byte's payload bits: E2 99 94 gives 0x2, then 0x99, then 0x2654.
    uint32_t cp = c & (0x3Fu >> extra);
    for (int k = 1; k <= extra; ++k) {
        const unsigned char next = byte(i + static_cast<size_t>(k));
        if ((next & 0xC0) != 0x80) {
            // Skips one byte only, so the byte that broke the sequence is read again as a possible
            // lead.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}
