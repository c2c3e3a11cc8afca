#pragma once

// Where a new window goes: never larger than the display's usable area (the screen less
// its panels and docks), so the title bar and the HUD stay within reach.

struct WindowRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// What a window manager adds around a window's own area: its title bar and borders.
struct WindowFrame {
    int top = 0, left = 0, bottom = 0, right = 0;
};

// The requested size (of the window's own area), scaled down keeping its aspect when it and
// its frame do not fit `usable`, and centred inside `usable` with its frame; the rectangle
// returned is the window's own area. An empty usable area (the platform cannot say) keeps
// the request as it is, centred on the area's origin.
WindowRect PlaceWindow(int width, int height, const WindowRect& usable,
                       const WindowFrame& frame = {});
