/*
 * Turns SDL's event queue into calls on the scene's Input. Wait sleeps until something is queued
 * but takes nothing out. Poll drains the queue, and Handle translates each event or passes it on
 * to the window or the controllers. Mouse and touch both end as one pointer in drawable pixels.
 * The finger state lives on between calls, so presses and lifts must all pass through Handle, in
 * order.
 */
#include "platform/sdl/SdlInput.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "platform/sdl/SdlSystem.h"

namespace {

double Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

bool SdlInput::Poll(Input& input) {
    controllers_.Look(Now());
    // In the loop below Handle stands left of the ||, so it runs for every event; the other way
    // round, the first true would skip the rest.
    bool any = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) any = Handle(e, input) || any;
    return any;
}

// True when an event is waiting; the null passed to SDL leaves it queued for Poll. With seconds =
// 5 and a look due every 2, it sleeps 2 s, looks, sleeps 2 s, looks, then sleeps the last 1 s and
// returns false if nothing came.
bool SdlInput::Wait(double seconds) {
    const double waitStart = Now();
    while (true) {
        // While no controller is open, wake now and then to look for one.
        const double at = Now();
        const double left = seconds - (at - waitStart);
        const double look = controllers_.SecondsToNextLook(at);
        if (look < left) {
            // Rounded up so that 0.4 ms becomes 1 ms; cut to 0, the loop would spin until the look
            // is due.
            const int ms = static_cast<int>(std::ceil(look * 1000.0));
            if (SDL_WaitEventTimeout(nullptr, ms) != 0) return true;
            controllers_.Look(Now());
            continue;
        }
        // Endless waiting gets here only while a controller keeps the next look infinite, since a
        // finite look is always less.
        if (std::isinf(left)) return SDL_WaitEvent(nullptr) != 0;
        if (left > 0.0)
            return SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(left * 1000.0))) != 0;
        return false;
    }
}

// Compares with SDL's own state, so SDL is called only on a change. SDL sends typed text only
// while this mode is on.
void SdlInput::FollowTextInput(const Input& input) {
    if (input.TextInputOn() != (SDL_IsTextInputActive() == SDL_TRUE)) {
        if (input.TextInputOn())
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
}

// Mouse events come in window points: at 2 pixels per point, (100, 50) becomes (200, 100).
Vec2 SdlInput::Point(int x, int y) const {
    const float s = window_.PixelsPerPoint();
    return {static_cast<float>(x) * s, static_cast<float>(y) * s};
}

bool SdlInput::Handle(const SDL_Event& e, Input& input) {
    switch (e.type) {
        case SDL_QUIT:
            closeAsked_ = true;
            return false;
        case SDL_WINDOWEVENT:
            // The window's own close: the game may keep it open to ask first. (A signal
            // comes as SDL_QUIT alone and always ends the run.)
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                if (!Application::HoldWindowClose()) closeAsked_ = true;
                return true;
            }
            return window_.Handle(e);
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            return window_.Handle(e);
        case SDL_MOUSEMOTION:
            // SDL also sends touches as mouse events. The finger cases handle those, so taking
            // them here would count a tap twice.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            input.MovePointer(Point(e.motion.x, e.motion.y));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return false;
            if (e.type == SDL_MOUSEBUTTONDOWN)
                input.PressPointer(Point(e.button.x, e.button.y));
            else
                input.ReleasePointer(Point(e.button.x, e.button.y));
            return true;
        case SDL_MOUSEWHEEL:
            // preciseY keeps the fractions of a notch that smooth wheels and touchpads send.
            input.Scroll(e.wheel.preciseY);
            return true;
        case SDL_MULTIGESTURE:
            // A pinch zooms as the wheel does: spreading the fingers by a tenth of the
            // screen is about two notches.
            if (e.mgesture.numFingers == 2 && e.mgesture.dDist != 0.0f) {
                input.Scroll(e.mgesture.dDist * 20.0f);
                return true;
            }
            return false;
        // Finger A presses the pointer (count 1). B makes it 2, cancels that press and sets
        // gesture_. A lifts without a release, leaving count 1 and finger_ empty, so a new finger
        // C makes 2 and is ignored. Only when all are up does the next finger press again.
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const Vec2 d = window_.Drawable();
            // Finger positions are fractions of the window: 0.5 across 1600 pixels is 800.
            const Vec2 p{e.tfinger.x * d.x, e.tfinger.y * d.y};
            if (e.type == SDL_FINGERDOWN) {
                ++fingersDown_;
                if (finger_) {
                    // A second finger: a gesture, not a tap. The first press ends unclicked.
                    if (!gesture_) input.CancelPointer();
                    gesture_ = true;
                    return true;
                }
                if (fingersDown_ > 1) return false;  // the rest of a gesture
                finger_ = e.tfinger.fingerId;
                gesture_ = false;
                input.PressPointer(p, true);
            } else {
                // Held at zero, since a lift whose press was not counted would otherwise make
                // later counts too low.
                if (e.type == SDL_FINGERUP) fingersDown_ = std::max(fingersDown_ - 1, 0);
                if (finger_ && *finger_ == e.tfinger.fingerId) {
                    if (e.type == SDL_FINGERMOTION) {
                        input.MovePointer(p);
                    } else {
                        if (!gesture_) input.ReleasePointer(p, true);
                        finger_.reset();
                    }
                }
            }
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key counts as one press; SDL's repeats are dropped.
            if (e.key.repeat) return false;
            const auto key = KeyFromSdlKeycode(e.key.keysym.sym);
            if (!key) return false;
            if (e.type == SDL_KEYDOWN) {
                // The chord as the event carries it: Ctrl may be up again before the
                // frame that reads Z runs.
                const Uint16 mod = e.key.keysym.mod;
                input.PressKey(*key, {(mod & KMOD_CTRL) != 0, (mod & KMOD_SHIFT) != 0,
                                      (mod & KMOD_ALT) != 0});
            } else
                input.ReleaseKey(*key);
            return true;
        }
        case SDL_TEXTINPUT:
            input.TypeText(e.text.text);
            return true;
        default:
            return controllers_.Handle(e, input);
    }
}
