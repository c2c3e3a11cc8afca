/*
 * Fits a window's own area into a display's usable area by arithmetic alone: the frame's margins
 * come off first, then a single scale shrinks both sides, and the result is centred in what
 * remains.
 */
#include "platform/sdl/WindowPlacement.h"

#include <algorithm>
#include <cmath>

WindowRect PlaceWindow(int width, int height, const WindowRect& whole, const WindowFrame& frame) {
    // The room for the window's own area: the usable area less the frame around it.
    WindowRect usable = whole;
    if (whole.width > 0 && whole.height > 0) {
        usable = {whole.x + frame.left, whole.y + frame.top,
                  std::max(1, whole.width - frame.left - frame.right),
                  std::max(1, whole.height - frame.top - frame.bottom)};
    }
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (usable.width > 0 && usable.height > 0) {
        // A request of 1280x720 in a room of 1000x600 gives min(1, 0.78125, 0.833), so the window
        // becomes 1000x562 and sits 19 below the room's top.
        const double scale = std::min({1.0, static_cast<double>(usable.width) / width,
                                       static_cast<double>(usable.height) / height});
        if (scale < 1.0) {
            // Rounding down can reach 0 for a very long, thin request; the clamp keeps each side
            // at least 1.
            width = std::clamp(static_cast<int>(std::floor(width * scale)), 1, usable.width);
            height = std::clamp(static_cast<int>(std::floor(height * scale)), 1, usable.height);
        }
    }
    WindowRect r;
    r.width = width;
    r.height = height;
    r.x = usable.x + (usable.width - width) / 2;
    r.y = usable.y + (usable.height - height) / 2;
    if (usable.width > 0 && usable.height > 0) {
        r.x = std::max(r.x, usable.x);
        r.y = std::max(r.y, usable.y);
    }
    return r;
}
