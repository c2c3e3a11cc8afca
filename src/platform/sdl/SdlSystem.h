#pragma once

// Small desktop services that need SDL but no window: the error box main shows before it
// exits, the system's preferred language, and the mapping of SDL key codes to ours.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/input/Key.h"

// A modal error box; the caller writes the message to stderr as well, for a machine with no
// display. Usable before and after SdlGame::Open; returns once the player closes it, or
// after `seconds` (nobody may be there to close it). The box runs in a process group of its
// own that goes with the game: when the game is stopped by SIGTERM, SIGINT or SIGHUP while
// the box is up, or dies, the box closes too. With the environment variable
// KINGSWAY_NO_DIALOGS set it shows nothing (unattended runs); KINGSWAY_ERROR_BOX_SECONDS
// overrides `seconds`. Its colours read on every screen depth, 8-bit ones included.
void ShowErrorBox(const std::string& title, const std::string& text,
                  const std::string& button = "OK", int seconds = 120);

// The first of the system's preferred locales that the game has texts for, in the player's
// order (the LANGUAGE list first, then the locale): the language alone ("de") or with its
// region ("pt-BR", "de-DE"); the first locale when none is translated; "" when the system
// says nothing.
std::string PreferredLanguage();

// Our key for an SDL key code (SDL_Keycode); none for keys the game does not read. The
// keypad's Enter counts as Return and the phones' back button as Escape.
std::optional<Key> KeyFromSdlKeycode(int32_t keycode);

// Opens a web address in the system's browser; false (with an error line) when it cannot.
bool OpenUrlInBrowser(const std::string& url);
