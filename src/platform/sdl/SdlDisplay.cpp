#include "platform/sdl/SdlDisplay.h"

#include "engine/core/Log.h"
#include "platform/sdl/SdlGame.h"

Vec2 SdlDisplay::NativeSize() const {
    return game_.NativeDisplaySize();
}

bool SdlDisplay::IsFullscreen() const {
    return game_.IsFullscreen();
}

void SdlDisplay::SetWindowed(int width, int height) {
    Log::Info("Display: windowed {0} {1}", width, height);
    game_.SetWindowed(width, height);
}

// The window covers the display at its own resolution: the size is the display's.
void SdlDisplay::SetFullscreen(int width, int height) {
    Log::Info("Display: fullscreen {0} {1}", width, height);
    game_.SetFullscreen();
}
