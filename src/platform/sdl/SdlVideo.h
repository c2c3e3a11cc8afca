#pragma once

// Starting SDL's video for a window someone can see: the hints a game window wants, the
// drivers that put a window on a screen, and a second try while an X server resets.

#include <string>

enum class VideoStart { Started, NoDisplay };

// Starts SDL's video subsystem with `title` as the application's name. A driver the
// player names in SDL_VIDEODRIVER is taken as named; otherwise only drivers with a screen
// are tried, and with none of them NoDisplay comes back with a message in `error`.
VideoStart StartVideo(const std::string& title, std::string& error);
