/*
 * Feeds hand-built SDL controller events to SdlControllers and checks the pad state they leave in
 * an Input. Every simulated frame starts with BeginFrame, so GetPadDown can tell a press made in
 * that frame from a button that is merely still held, which GetPad reports.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "platform/sdl/SdlControllers.h"

namespace {

// Only the event type tells a press from a release here: cbutton.state stays 0 in both.
SDL_Event Button(Uint8 button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = button;
    return e;
}

SDL_Event Axis(Uint8 axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
}

}  // namespace

TEST(SdlControllersTest, ButtonsReachTheInputAsPadButtons) {
    SdlControllers pads;
    Input input;
    const struct {
        Uint8 sdl;
        PadButton button;
    } cases[] = {{SDL_CONTROLLER_BUTTON_A, PadButton::A},
                 {SDL_CONTROLLER_BUTTON_B, PadButton::B},
                 {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
                 {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LeftShoulder},
                 {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::DpadRight}};
    // The cases share one Input, so each releases its button, in a frame of its own, before the
    // next begins.
    for (const auto& c : cases) {
        input.BeginFrame();
        EXPECT_TRUE(pads.Handle(Button(c.sdl, true), input));
        EXPECT_TRUE(input.GetPadDown(c.button)) << PadButtonName(c.button);
        EXPECT_TRUE(input.PadInUse());
        input.BeginFrame();
        pads.Handle(Button(c.sdl, false), input);
        EXPECT_FALSE(input.GetPad(c.button));
    }
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    EXPECT_FALSE(pads.Handle(key, input)) << "not a controller's event";
}

TEST(SdlControllersTest, TheLeftStickPressesTheDpadOncePerPushWithoutChatter) {
    SdlControllers pads;
    Input input;
    // One frame per reading, so a press seen after a push comes from that reading alone.
    auto push = [&](Uint8 axis, Sint16 value) {
        input.BeginFrame();
        pads.Handle(Axis(axis, value), input);
    };
    push(SDL_CONTROLLER_AXIS_LEFTX, 30000);
    EXPECT_TRUE(input.GetPadDown(PadButton::DpadRight));
    // 12000 is about 37% of full travel; if it counted as a release, the next 30000 would be a
    // second press.
    push(SDL_CONTROLLER_AXIS_LEFTX, 12000);  // eased off, but not back to the middle
    EXPECT_FALSE(input.GetPadDown(PadButton::DpadRight));
    EXPECT_TRUE(input.GetPad(PadButton::DpadRight));
    push(SDL_CONTROLLER_AXIS_LEFTX, 30000);  // pushed again: still the same press
    EXPECT_FALSE(input.GetPadDown(PadButton::DpadRight));
    push(SDL_CONTROLLER_AXIS_LEFTX, 0);
    EXPECT_FALSE(input.GetPad(PadButton::DpadRight));
    push(SDL_CONTROLLER_AXIS_LEFTY, -30000);  // up the screen
    EXPECT_TRUE(input.GetPadDown(PadButton::DpadUp));
    // With no reading at the middle, this single event has to release up and press down.
    push(SDL_CONTROLLER_AXIS_LEFTY, 30000);  // straight through to down
    EXPECT_FALSE(input.GetPad(PadButton::DpadUp));
    EXPECT_TRUE(input.GetPadDown(PadButton::DpadDown));
}
