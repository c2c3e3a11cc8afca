#pragma once

// The main display and the game's window on it: its native resolution and the two modes
// the game switches between, a window of a given size and a borderless window covering
// the display. The platform registers one as Instance; without one, mode changes do
// nothing.

#include "engine/core/Vec2.h"

class Display {
public:
    Display() = default;
    virtual ~Display() {
        if (Instance == this) Instance = nullptr;
    }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // The display's own resolution, whatever the window's size.
    virtual Vec2 NativeSize() const = 0;
    virtual bool IsFullscreen() const = 0;
    virtual void SetWindowed(int width, int height) = 0;
    virtual void SetFullscreen(int width, int height) = 0;

    // The window's size was chosen for this run (a command-line size): the stored mode is
    // not applied over it at start.
    bool startupModeFixed = false;

    static inline Display* Instance = nullptr;
};
