#pragma once

// Showing a frame on X11 by copying the changed part of the back buffer to the window
// (GLX_MESA_copy_sub_buffer), which keeps the back buffer as it is: a software rasteriser
// then redraws only what changes. Needs the window's GL context current.

struct SDL_Window;

namespace X11Present {

// Whether frames can be shown by copying: X11 with GLX, the extension, and a window of the
// screen's own true-colour depth (the copy is a plain image put, which the server refuses
// for any other visual).
bool CanCopy(SDL_Window* window);
// Notes copies the X server refuses from now on, instead of letting Xlib end the process;
// every other error goes to the handler that was there before.
void WatchRefusals();
// Whether the server has refused a copy.
bool Refused();
// Copies the back buffer's pixels in the rectangle (rows from the bottom) to the window.
void Copy(int x, int y, int width, int height);

}  // namespace X11Present
