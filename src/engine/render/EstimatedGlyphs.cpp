/*
 * Answers glyph queries from fixed proportions of the font size, making one ink box per pixel size
 * and an empty one for blanks.
 */
#include "engine/render/EstimatedGlyphs.h"

#include <cmath>

namespace {

bool Blank(uint32_t codepoint) {
    return codepoint == ' ' || codepoint == '\n' || codepoint == '\t';
}

}  // namespace

const GlyphSource::Metrics& EstimatedGlyphs::Glyph(uint32_t codepoint, bool) const {
    return Blank(codepoint) ? blank_ : glyph_;
}

const GlyphSource::Ink* EstimatedGlyphs::Find(uint32_t codepoint, int pixelSize, bool) {
    if (Blank(codepoint)) return &none_;
    auto [it, added] = inks_.try_emplace(pixelSize);
    if (added) {
        const float size = static_cast<float>(pixelSize);
        // At 20 pixels the ink is 11 wide and 20 high, with its top 16 above the baseline.
        it->second = {0.0f, 0.0f, 1.0f, 1.0f, 0, static_cast<int>(std::lround(0.8f * size)),
                      static_cast<int>(std::lround(0.55f * size)), static_cast<int>(std::lround(size))};
    }
    return &it->second;
}
