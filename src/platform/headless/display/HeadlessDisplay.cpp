/*
 * Keeps the display mode and size in memory; both setters go through Change, which stores the new
 * state before calling OnChange.
 */
#include "platform/headless/display/HeadlessDisplay.h"

#include <algorithm>

void HeadlessDisplay::SetWindowed(int width, int height) {
    Change(false, width, height);
}

void HeadlessDisplay::SetFullscreen(int width, int height) {
    Change(true, width, height);
}

void HeadlessDisplay::Change(bool fullscreen, int width, int height) {
    fullscreen_ = fullscreen;
    // At least one pixel each way: 0 x 720 becomes 1 x 720.
    size_ = {static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1))};
    if (OnChange)
        OnChange(fullscreen ? "fullscreen" : "windowed", static_cast<int>(size_.x),
                 static_cast<int>(size_.y));
}
