#include "platform/sdl/render/GlyphAtlas.h"

#include <SDL_ttf.h>
#include "platform/sdl/render/Gl.h"

#include <algorithm>
#include <new>

#include "platform/sdl/SdlTextMeasurer.h"

namespace {
// Empty pixels around every glyph, so filtering never picks up a neighbour.
constexpr int kPadding = 2;
}  // namespace

GlyphAtlas::GlyphAtlas(SdlTextMeasurer& fonts, int size, int largest)
    : fonts_(fonts),
      size_(size),
      largest_(std::max(size, largest)),
      pixels_(static_cast<uint8_t*>(
          std::calloc(static_cast<size_t>(size) * static_cast<size_t>(size), 1))) {
    if (!pixels_) throw std::bad_alloc();
}

GlyphAtlas::~GlyphAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
}

bool GlyphAtlas::Init() {
    glGenTextures(1, &texture_);
    return MakeTexture();
}

bool GlyphAtlas::MakeTexture() {
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A new texture's texels are undefined, and are never read: every upload sends whole
    // rows from the zeroed pixels here, the padding below a glyph included, so what
    // filtering at a glyph's edge reads was sent, and the texture need not be cleared.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size_, size_, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    return glGetError() == GL_NO_ERROR;
}

void GlyphAtlas::Clear() {
    entries_.clear();
    // Only the rows glyphs reached hold ink, and only they were sent.
    int used = std::min(size_, penY_ + rowHeight_ + kPadding);
    if (overflowed_ && size_ < largest_) {
        const int size = std::min(largest_, size_ * 2);
        if (auto* pixels = static_cast<uint8_t*>(
                std::calloc(static_cast<size_t>(size) * static_cast<size_t>(size), 1))) {
            pixels_.reset(pixels);
            size_ = size;
            used = 0;
            if (texture_) MakeTexture();
        }
    }
    std::fill_n(pixels_.get(), static_cast<size_t>(used) * static_cast<size_t>(size_), uint8_t{0});
    penX_ = penY_ = rowHeight_ = 0;
    dirtyTop_ = used > 0 ? 0 : -1;
    dirtyBottom_ = used > 0 ? used : -1;
}

const GlyphAtlas::Entry* GlyphAtlas::Find(uint32_t codepoint, int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 1, largest_ / 4);
    const uint64_t key = KeyOf(codepoint, pixelSize, bold);
    auto it = entries_.find(key);
    if (it != entries_.end()) return &it->second;
    Entry entry;
    if (!Rasterise(codepoint, pixelSize, bold, entry)) {
        overflowed_ = true;
        return nullptr;
    }
    return &entries_.emplace(key, entry).first->second;
}

bool GlyphAtlas::Rasterise(uint32_t codepoint, int pixelSize, bool bold, Entry& out) {
    TTF_Font* font = fonts_.DrawFont(bold, pixelSize);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, codepoint, white);
    if (!rendered) return true;  // nothing to draw (a blank or missing glyph)
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!surface) return true;

    // The ink's bounds within the rendered surface.
    int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
    const auto* base = static_cast<const uint8_t*>(surface->pixels);
    auto alphaAt = [&](int x, int y) {
        const auto* row = reinterpret_cast<const uint32_t*>(base + y * surface->pitch);
        return static_cast<uint8_t>(row[x] >> 24);
    };
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x)
            if (alphaAt(x, y)) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) {
        SDL_FreeSurface(surface);
        return true;
    }
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    if (w + kPadding > size_ || h + kPadding > size_) {
        // Too large for this atlas: a larger one takes it, the largest draws nothing.
        SDL_FreeSurface(surface);
        return size_ >= largest_;
    }
    if (penX_ + w + kPadding > size_) {
        penX_ = 0;
        penY_ += rowHeight_ + kPadding;
        rowHeight_ = 0;
    }
    if (penY_ + h + kPadding > size_) {
        SDL_FreeSurface(surface);
        return false;
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels_[static_cast<size_t>(penY_ + y) * static_cast<size_t>(size_) +
                    static_cast<size_t>(penX_ + x)] = alphaAt(x0 + x, y0 + y);

    // SDL_ttf puts the baseline at the ascent and the pen at x = 0, shifted right by the
    // glyph's overhang when it reaches left of the pen.
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    TTF_GlyphMetrics32(font, codepoint, &minX, &maxX, &minY, &maxY, &advance);
    const int penInSurface = std::max(0, -minX);
    const float inv = 1.0f / static_cast<float>(size_);
    out.u0 = static_cast<float>(penX_) * inv;
    out.v0 = static_cast<float>(penY_) * inv;
    out.u1 = static_cast<float>(penX_ + w) * inv;
    out.v1 = static_cast<float>(penY_ + h) * inv;
    out.left = x0 - penInSurface;
    out.top = TTF_FontAscent(font) - y0;
    out.width = w;
    out.height = h;

    // The padding below goes too: filtering at the glyph's lower edge reads into it.
    dirtyTop_ = dirtyTop_ < 0 ? penY_ : std::min(dirtyTop_, penY_);
    dirtyBottom_ = std::max(dirtyBottom_, std::min(size_, penY_ + h + kPadding));
    penX_ += w + kPadding;
    rowHeight_ = std::max(rowHeight_, h);
    SDL_FreeSurface(surface);
    return true;
}

void GlyphAtlas::Upload() {
    if (dirtyTop_ < 0 || !texture_) return;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Sends full-width rows, so the source needs no row stride of its own and starts at the first
    // dirty row.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, dirtyTop_, size_, dirtyBottom_ - dirtyTop_, GL_RED,
                    GL_UNSIGNED_BYTE, pixels_.get() + static_cast<size_t>(dirtyTop_) * size_);
    dirtyTop_ = dirtyBottom_ = -1;
}

const GlyphSource::Metrics& GlyphAtlas::Glyph(uint32_t codepoint, bool bold) const {
    return fonts_.Glyph(codepoint, bold);
}

float GlyphAtlas::Kerning(uint32_t previous, uint32_t codepoint, bool bold) const {
    return fonts_.Kerning(previous, codepoint, bold);
}

float GlyphAtlas::Ascent(bool bold) const {
    return fonts_.Ascent(bold);
}

float GlyphAtlas::Descent(bool bold) const {
    return fonts_.Descent(bold);
}
