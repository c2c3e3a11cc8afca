#pragma once

#include <functional>

#include "engine/scene/Behaviour.h"

class SpriteToggle;

// The full-screen switch of the settings menu: flips the display mode, stores it and
// applies it. Its icon (the SpriteToggle on its own object) shows the window's real mode,
// the windowed one with its alternative: a run in a window of a given size (--window)
// shows windowed whatever is stored.
class FullscreenToggle : public Behaviour {
public:
    SpriteToggle* st = nullptr;
    // Puts the display in the mode just stored (true: full screen); handed in by whoever
    // owns the display mode.
    std::function<void(bool fullscreen)> applyMode;

    void Start() override;
    void Update() override;
    void Toggle();

private:
    // Full screen now: the display's own answer, else the stored mode.
    static bool IsFullscreen();
    void Show();
};
