#pragma once

// Rasterised glyphs in one alpha texture, rendered on first use per (code point, pixel
// size, weight) and kept until the atlas is full. When a frame needs more room than is
// left, the atlas reports it and the renderer empties it and builds that frame again; an
// atlas that was full grows on emptying (up to its largest size), as the driver holds the
// whole texture in memory however little of it glyphs fill.
// It is the frame builder's source of glyphs: the fonts' metrics and the atlas's entries.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <unordered_map>

#include "engine/render/GlyphSource.h"

class SdlTextMeasurer;

class GlyphAtlas : public GlyphSource {
public:
    using Entry = GlyphSource::Ink;

    // A texture of `size` texels a side, growing up to `largest`.
    explicit GlyphAtlas(SdlTextMeasurer& fonts, int size = 1024, int largest = 2048);
    ~GlyphAtlas() override;
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Creates the texture (needs a current GL context).
    bool Init();
    // The glyph, rasterised now if needed; an entry with no size for blank glyphs; nullptr
    // when the atlas ran out of room (Overflowed() then says so until ClearOverflow()).
    const Entry* Find(uint32_t codepoint, int pixelSize, bool bold) override;

    // The fonts' metrics.
    const Metrics& Glyph(uint32_t codepoint, bool bold) const override;
    float Kerning(uint32_t previous, uint32_t codepoint, bool bold) const override;
    float Ascent(bool bold) const override;
    float Descent(bool bold) const override;
    // Sends newly rasterised glyphs to the texture before drawing.
    void Upload();
    // Empties the atlas, and doubles its size when it overflowed (up to the largest).
    void Clear();
    bool Overflowed() const { return overflowed_; }
    void ClearOverflow() { overflowed_ = false; }
    unsigned Texture() const { return texture_; }
    size_t GlyphCount() const { return entries_.size(); }
    int Size() const { return size_; }

private:
    static uint64_t KeyOf(uint32_t cp, int size, bool bold) {
        return (static_cast<uint64_t>(cp) << 20) | (static_cast<uint64_t>(size & 0x7FFFF) << 1) |
               (bold ? 1u : 0u);
    }
    bool Rasterise(uint32_t codepoint, int pixelSize, bool bold, Entry& out);

    bool MakeTexture();

    SdlTextMeasurer& fonts_;
    int size_, largest_;
    struct Free {
        void operator()(uint8_t* p) const { std::free(p); }
    };
    // From calloc: the system hands out zeroed pages as glyphs first touch them, so an
    // atlas costs little until it fills.
    std::unique_ptr<uint8_t[], Free> pixels_;
    std::unordered_map<uint64_t, Entry> entries_;
    unsigned texture_ = 0;
    int penX_ = 0, penY_ = 0, rowHeight_ = 0;
    int dirtyTop_ = -1, dirtyBottom_ = -1;
    bool overflowed_ = false;
};
