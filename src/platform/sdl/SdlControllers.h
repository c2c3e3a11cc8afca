#pragma once

#include <SDL.h>

#include <map>

class Input;

// Game controllers, opened only while one is plugged in: SDL's controller subsystem makes
// its event wait poll, so while no controller is there it stays closed and the folder of
// input devices is looked at now and then instead (a cheap directory read). Hot-plugged
// controllers are opened as they come and closed as they go; when the last one goes the
// subsystem closes again. Buttons reach the scene's Input as pad buttons; the left stick
// is read as the d-pad.
class SdlControllers {
public:
    ~SdlControllers();

    // Looks for a controller when it is time to (every few seconds while none is open);
    // `now` in seconds. True when the subsystem has just been opened.
    bool Look(double now);
    // Seconds until the next look is due; infinite while the subsystem is open (its own
    // events then tell of controllers coming and going).
    double SecondsToNextLook(double now) const;
    // Turns a controller event into input; true when the event was one.
    bool Handle(const SDL_Event& e, Input& input);

    // Closes every controller and the subsystem.
    void Close();

    static constexpr double kLookEvery = 2.0;

private:
    void Open();
    void Stick(Input& input, int axis, int value);

    bool open_ = false;
    double nextLook_ = 0.0;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    int stickX_ = 0, stickY_ = 0;  // -1, 0, 1: where the stick is pushed
};
