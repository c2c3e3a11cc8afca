#pragma once

#include "engine/core/Vec2.h"

union SDL_Event;

// What the events need of the surface they land on (the window, or a page's canvas): its
// size and scale, and its own events (exposed, resized).
class SdlInputSurface {
public:
    virtual ~SdlInputSurface() = default;
    virtual float PixelsPerPoint() const = 0;
    virtual Vec2 Drawable() const = 0;
    // One of the surface's own events; true when it may change the picture.
    virtual bool Handle(const SDL_Event& e) = 0;
};
