#pragma once

// A window's picture as the X server holds it (what a player sees), as RGB rows, top first.
// Kept apart from the tests so Xlib's names never meet the game's.

#include <cstdint>
#include <string>
#include <vector>

bool GrabXWindow(const std::string& windowId, std::vector<uint8_t>& rgb, int& width, int& height);
// The X window of this process's current GL context (its SdlGame's window); empty when there
// is none or it is not an X window.
std::string CurrentGlXWindow();
