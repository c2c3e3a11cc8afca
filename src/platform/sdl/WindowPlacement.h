#pragma once

// Where a new window goes: never larger than the display's usable area (the screen less
// its panels and docks), so the title bar and the HUD stay within reach.

struct WindowRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// The requested size, scaled down keeping its aspect when it does not fit `usable`, and
// centred inside `usable`. An empty usable area (the platform cannot say) keeps the
// request as it is, centred on the area's origin.
WindowRect PlaceWindow(int width, int height, const WindowRect& usable);
