/*
 * Keeps two copies of each face: one stays at the reference size for measuring, the other is
 * resized on demand for drawing, so drawing never disturbs a measurement. Open must succeed before
 * glyphs, kerning or a drawing font are asked for. Width then sums what Glyph and Kerning return,
 * and both fill their caches on first use, even through const calls.
 */
#include "platform/sdl/SdlTextMeasurer.h"

#include <SDL_ttf.h>

namespace {

TTF_Font* OpenFont(const std::string& path, int size) {
    TTF_Font* font = TTF_OpenFont(path.c_str(), size);
    // Light hinting leaves horizontal metrics alone, so scaled advances stay true.
    if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    return font;
}

}  // namespace

// Must run before TTF_Quit, which ends the library these fonts belong to.
SdlTextMeasurer::~SdlTextMeasurer() {
    for (TTF_Font* f : {ref_, boldRef_, draw_, boldDraw_})
        if (f) TTF_CloseFont(f);
}

bool SdlTextMeasurer::Open(const std::string& fontsDir, std::string& error) {
    const std::string regular = fontsDir + "/DejaVuSans.ttf";
    const std::string bold = fontsDir + "/DejaVuSans-Bold.ttf";
    ref_ = OpenFont(regular, kReferenceSize);
    draw_ = OpenFont(regular, 32);
    // Only the regular face is required. Whatever did open on failure is left to the destructor.
    if (!ref_ || !draw_) {
        error = "Cannot open font " + regular + ": " + TTF_GetError();
        return false;
    }
    drawSize_ = 32;
    boldRef_ = OpenFont(bold, kReferenceSize);
    boldDraw_ = OpenFont(bold, 32);
    boldDrawSize_ = 32;
    const float s = static_cast<float>(kReferenceSize);
    // Whole pixels at 256 become fractions of the font size: an ascent of 192 is stored as 0.75
    // and gives 15 pixels at size 20.
    ascent_ = static_cast<float>(TTF_FontAscent(ref_)) / s;
    descent_ = static_cast<float>(TTF_FontDescent(ref_)) / s;
    lineSkip_ = static_cast<float>(TTF_FontLineSkip(ref_)) / s;
    if (boldRef_) {
        boldAscent_ = static_cast<float>(TTF_FontAscent(boldRef_)) / s;
        boldDescent_ = static_cast<float>(TTF_FontDescent(boldRef_)) / s;
    } else {
        boldAscent_ = ascent_;
        boldDescent_ = descent_;
    }
    return true;
}

const SdlTextMeasurer::GlyphMetrics& SdlTextMeasurer::Glyph(uint32_t codepoint, bool bold) const {
    auto& cache = glyphs_[bold ? 1 : 0];
    auto it = cache.find(codepoint);
    if (it != cache.end()) return it->second;
    GlyphMetrics m;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    TTF_Font* face = Face(bold);
    if (TTF_GlyphMetrics32(face, codepoint, &minX, &maxX, &minY, &maxY, &advance) == 0) {
        const float s = static_cast<float>(kReferenceSize);
        m = {static_cast<float>(advance) / s, static_cast<float>(minX) / s,
             static_cast<float>(maxX) / s,    static_cast<float>(minY) / s,
             static_cast<float>(maxY) / s,    TTF_GlyphIsProvided32(face, codepoint) != 0};
    }
    // A failed lookup is cached too, with default metrics, so the font is asked once per
    // codepoint. The reference outlives later insertions, since unordered_map never moves its
    // elements.
    return cache.emplace(codepoint, m).first->second;
}

float SdlTextMeasurer::Kerning(uint32_t previous, uint32_t codepoint, bool bold) const {
    if (previous == 0) return 0.0f;
    auto& cache = kerning_[bold ? 1 : 0];
    // The pair is ordered, previous in the high half: 65 then 86 is a different key from 86 then
    // 65.
    const uint64_t key = (static_cast<uint64_t>(previous) << 32) | codepoint;
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    const int k = TTF_GetFontKerningSizeGlyphs32(Face(bold), previous, codepoint);
    const float value = static_cast<float>(k) / static_cast<float>(kReferenceSize);
    cache.emplace(key, value);
    return value;
}

float SdlTextMeasurer::Width(std::string_view text, float fontSize, bool bold) const {
    float width = 0.0f;
    // Zero means no glyph before, so the first one gets no kerning.
    uint32_t previous = 0;
    for (size_t i = 0; i < text.size();) {
        const uint32_t cp = GlyphSource::NextCodepoint(text, i);
        width += Kerning(previous, cp, bold) + Glyph(cp, bold).advance;
        previous = cp;
    }
    return width * fontSize;
}

float SdlTextMeasurer::LineHeight(float fontSize) const {
    return lineSkip_ * fontSize;
}

TTF_Font* SdlTextMeasurer::DrawFont(bool bold, int pixelSize) {
    TTF_Font* font = bold && boldDraw_ ? boldDraw_ : draw_;
    int& current = bold && boldDraw_ ? boldDrawSize_ : drawSize_;
    // The size is recorded only when the change succeeds, so a failed one is tried again next
    // time. A later call with another size changes the same font object that earlier callers hold.
    if (current != pixelSize && TTF_SetFontSize(font, pixelSize) == 0) current = pixelSize;
    return font;
}
