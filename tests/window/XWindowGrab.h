#pragma once

// A window's picture as the X server holds it (what a player sees), as RGB rows, top first.
// Kept apart from the tests so Xlib's names never meet the game's.

#include <cstdint>
#include <string>
#include <vector>

bool GrabXWindow(const std::string& windowId, std::vector<uint8_t>& rgb, int& width, int& height);

struct SDL_Window;

// The size in pixels of the icon an SDL window carries for the X window manager: 0 when it
// has none, -1 when it is no X window.
int XWindowIconPixels(SDL_Window* window);

// The X window of this process's current GL context (its SdlGame's window); empty when there
// is none or it is not an X window.
std::string CurrentGlXWindow();
