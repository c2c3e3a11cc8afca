#pragma once

#include <optional>
#include <string>
#include <string_view>

// The buttons of a game controller the game reads, in the usual layout: A below, B right,
// X left, Y above. The left stick is read as the d-pad.
enum class PadButton {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};

// Script names: "A", "B", "X", "Y", "BACK", "START", "LEFTSHOULDER", "RIGHTSHOULDER",
// "DPAD_UP", "DPAD_DOWN", "DPAD_LEFT", "DPAD_RIGHT".
std::string PadButtonName(PadButton button);
std::optional<PadButton> PadButtonFromName(std::string_view name);
