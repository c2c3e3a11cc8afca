#pragma once

#include <SDL.h>

#include "engine/core/Vec2.h"

// What GL draws into, in pixels, and pixels per point: asked the same way of the desktop's
// window and of the browser's canvas.
inline Vec2 SdlDrawableSize(SDL_Window* window) {
    if (!window) return {};
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

inline float SdlPixelsPerPoint(SDL_Window* window) {
    if (!window) return 1.0f;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    const Vec2 d = SdlDrawableSize(window);
    return ww > 0 ? d.x / static_cast<float>(ww) : 1.0f;
}
