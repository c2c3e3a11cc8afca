#pragma once

// The shipped font's metrics, for layout (as the TextMeasurer labels use) and for drawing:
// glyph advances and kerning are read once at a large reference size and scaled, so a
// label measures and draws the same widths at every size. It also owns the fonts the
// glyph atlas rasterises from (regular and bold).

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/GlyphSource.h"
#include "engine/ui/TextMeasurer.h"

typedef struct _TTF_Font TTF_Font;

class SdlTextMeasurer : public TextMeasurer {
public:
    // A glyph's metrics in units of the font size (multiply by the size in pixels).
    using GlyphMetrics = GlyphSource::Metrics;

    SdlTextMeasurer() = default;
    ~SdlTextMeasurer() override;
    SdlTextMeasurer(const SdlTextMeasurer&) = delete;
    SdlTextMeasurer& operator=(const SdlTextMeasurer&) = delete;

    // Opens `<fontsDir>/DejaVuSans.ttf` and `DejaVuSans-Bold.ttf` (bold falls back to the
    // regular face when missing). TTF must be initialised.
    bool Open(const std::string& fontsDir, std::string& error);

    float Width(std::string_view text, float fontSize, bool bold) const override;
    float LineHeight(float fontSize) const override;

    const GlyphMetrics& Glyph(uint32_t codepoint, bool bold) const;
    float Kerning(uint32_t previous, uint32_t codepoint, bool bold) const;
    // Above and below the baseline (descent is negative), in units of the font size.
    float Ascent(bool bold) const { return bold ? boldAscent_ : ascent_; }
    float Descent(bool bold) const { return bold ? boldDescent_ : descent_; }

    // A font to rasterise from at `pixelSize`.
    TTF_Font* DrawFont(bool bold, int pixelSize);

private:
    static constexpr int kReferenceSize = 256;
    TTF_Font* Face(bool bold) const { return bold && boldRef_ ? boldRef_ : ref_; }

    TTF_Font* ref_ = nullptr;
    TTF_Font* boldRef_ = nullptr;
    TTF_Font* draw_ = nullptr;
    TTF_Font* boldDraw_ = nullptr;
    int drawSize_ = 0, boldDrawSize_ = 0;
    float ascent_ = 0.8f, descent_ = -0.2f, boldAscent_ = 0.8f, boldDescent_ = -0.2f;
    float lineSkip_ = 1.2f;
    mutable std::unordered_map<uint32_t, GlyphMetrics> glyphs_[2];
    mutable std::unordered_map<uint64_t, float> kerning_[2];
};
