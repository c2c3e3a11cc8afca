#pragma once

// What the frame builder knows of text: the fonts' metrics, and where each glyph's ink lies
// in the texture the text is drawn from. The window's glyph atlas gives both from the
// shipped font; a test or a headless run can give fixed ones and build the same frame.

#include <cstddef>
#include <cstdint>
#include <string_view>

class GlyphSource {
public:
    // A glyph's metrics in units of the font size (multiply by the size in pixels). Y grows
    // upwards from the baseline, as fonts measure.
    struct Metrics {
        float advance = 0.0f;
        float minX = 0.0f, maxX = 0.0f, minY = 0.0f, maxY = 0.0f;
        bool provided = false;
    };
    // Where a glyph's ink lies in the texture and around its pen position, in pixels of
    // its size: `left` right of the pen, `top` above the baseline.
    struct Ink {
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        int left = 0, top = 0, width = 0, height = 0;
    };

    virtual ~GlyphSource() = default;

    virtual const Metrics& Glyph(uint32_t codepoint, bool bold) const = 0;
    virtual float Kerning(uint32_t previous, uint32_t codepoint, bool bold) const = 0;
    // Above and below the baseline (descent is negative), in units of the font size.
    virtual float Ascent(bool bold) const = 0;
    virtual float Descent(bool bold) const = 0;
    // The glyph's ink at `pixelSize`; one with no size for a blank glyph; nullptr when the
    // texture has no room left for it.
    virtual const Ink* Find(uint32_t codepoint, int pixelSize, bool bold) = 0;

    // The next code point of UTF-8 `text` from byte `i` (moved past it); malformed bytes
    // read as U+FFFD one at a time.
    static uint32_t NextCodepoint(std::string_view text, size_t& i);
};
