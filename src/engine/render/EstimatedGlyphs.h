#pragma once

// Glyphs with no font behind them, as TextMeasurer's estimate lays text out: every glyph
// 0.55 of the font size wide with its ink filling the advance, 0.8 above the baseline and
// 0.2 below. A frame built from these places every quad as a window's frame would, text
// aside, so a run with no window can build and inspect it.

#include <unordered_map>

#include "engine/render/GlyphSource.h"

class EstimatedGlyphs : public GlyphSource {
public:
    const Metrics& Glyph(uint32_t codepoint, bool bold) const override;
    float Kerning(uint32_t, uint32_t, bool) const override { return 0.0f; }
    float Ascent(bool) const override { return 0.8f; }
    float Descent(bool) const override { return -0.2f; }
    const Ink* Find(uint32_t codepoint, int pixelSize, bool bold) override;

private:
    const Metrics blank_{0.55f, 0.0f, 0.0f, 0.0f, 0.0f, true};
    const Metrics glyph_{0.55f, 0.0f, 0.55f, -0.2f, 0.8f, true};
    std::unordered_map<int, Ink> inks_;  // by pixel size
    Ink none_;
};
