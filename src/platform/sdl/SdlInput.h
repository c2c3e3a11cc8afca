#pragma once

// SDL's events into the scene's Input: the mouse, touch (one finger drives the pointer; a
// second makes a gesture, not a tap, and a pinch zooms as the wheel does), the keyboard
// with its chords, typed text and game controllers. Window events go to the window. It
// also sleeps until an event comes, waking now and then to look for a controller.

#include <SDL.h>

#include <optional>

#include "engine/core/Vec2.h"
#include "platform/sdl/SdlControllers.h"
#include "platform/sdl/SdlInputSurface.h"

class Input;

class SdlInput {
public:
    explicit SdlInput(SdlInputSurface& window) : window_(window) {}

    // Every event waiting; true when one may change the picture.
    bool Poll(Input& input);
    // Sleeps until an event waits or `seconds` have passed (infinity: no limit); true when
    // one waits. Events stay queued.
    bool Wait(double seconds);
    // Text input (and a phone's keyboard) only while an entry has the focus.
    void FollowTextInput(const Input& input);

    // The window's close button was pressed (since Begin).
    bool CloseAsked() const { return closeAsked_; }
    void Begin() { closeAsked_ = false; }
    void CloseControllers() { controllers_.Close(); }

private:
    // One event into input or window state; true when it may change the picture.
    bool Handle(const SDL_Event& e, Input& input);
    Vec2 Point(int x, int y) const;

    SdlInputSurface& window_;
    SdlControllers controllers_;
    bool closeAsked_ = false;
    std::optional<SDL_FingerID> finger_;  // the touch that drives the pointer
    int fingersDown_ = 0;                 // every finger on the screen now
    bool gesture_ = false;                // more than one finger came down: no tap until all are up
};
