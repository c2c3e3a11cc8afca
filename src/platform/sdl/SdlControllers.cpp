/*
 * Turns SDL controller events into pad presses and releases on Input, with the left stick acting
 * as the d-pad. SDL's controller support stays closed until Look finds a device, and closes again
 * when the last pad is removed. Look is meant to be called repeatedly with the current time, and
 * SecondsToNextLook tells how long the caller can wait before the next call matters. Once open,
 * events go through Handle, whose result says whether the event was a controller's. All pads feed
 * the same buttons and stick state.
 */
#include "platform/sdl/SdlControllers.h"

#include <filesystem>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace {

// A stick pushed past this much of its travel presses the d-pad; it lets go below the
// smaller value, so a stick held near the edge does not chatter.
constexpr int kStickPress = 16000;
constexpr int kStickRelease = 9000;

// Whether the system lists a joystick device, without opening SDL's joystick support.
bool AnyControllerDevice() {
#if defined(__linux__)
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const char* folder : {"/dev/input", "/dev/input/by-id", "/dev/input/by-path"}) {
        // The error_code forms don't throw, so a folder that is missing or can't be read is passed
        // over and the next one tried.
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            // rfind from position 0 tests for a prefix, as in "js0"; the by-id and by-path folders
            // hold names containing "joystick".
            if (name.rfind("js", 0) == 0 || name.find("joystick") != std::string::npos) return true;
        }
        ec.clear();
    }
    return false;
#else
    return true;  // no cheap way to ask: open the subsystem and let it tell
#endif
}

// Buttons without a counterpart give nothing; Handle still consumes their events.
std::optional<PadButton> ButtonOf(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadButton::DpadRight;
        default:
            return std::nullopt;
    }
}

}  // namespace

SdlControllers::~SdlControllers() {
    Close();
}

// True only for the call that opens the support; later calls return false while it is open.
bool SdlControllers::Look(double now) {
    if (open_ || now < nextLook_) return false;
    // Set before the check, so a look that finds nothing, or an opening that fails, also waits
    // kLookEvery before the next try.
    nextLook_ = now + kLookEvery;
    if (!AnyControllerDevice()) return false;
    Open();
    return open_;
}

// Infinity while open, since no look is due then; 0 when one is overdue.
double SdlControllers::SecondsToNextLook(double now) const {
    if (open_) return std::numeric_limits<double>::infinity();
    return nextLook_ > now ? nextLook_ - now : 0.0;
}

void SdlControllers::Open() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning("Game controllers are not available: {0}", std::string(SDL_GetError()));
        // open_ stays false here, so a later look tries again.
        return;
    }
    open_ = true;
    // The controllers already plugged in arrive as "added" events.
}

// Pads are closed before the subsystem they belong to is shut down. Calling this again does
// nothing, as the map is empty and open_ is false.
void SdlControllers::Close() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    pads_.clear();
    if (open_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    open_ = false;
}

bool SdlControllers::Handle(const SDL_Event& e, Input& input) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                // An "added" event carries a device index, a "removed" one an instance id. The map
                // is keyed by instance id so that removal can find the pad.
                const SDL_JoystickID id =
                    SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
                // SDL counts how often a controller is opened; closing here gives back the extra
                // count and leaves the stored pad open.
                if (!pads_.emplace(id, pad).second)
                    SDL_GameControllerClose(pad);  // known
                else
                    Log::Info("Game controller: {0}",
                              std::string(SDL_GameControllerName(pad) ? SDL_GameControllerName(pad)
                                                                      : "?"));
            }
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
                SDL_GameControllerClose(it->second);
                pads_.erase(it);
            }
            // A pad pulled out with a button down sends no release for Input to rely on, so every
            // button is let go, including those held on another pad.
            for (int b = 0; b < static_cast<int>(PadButton::Count); ++b)
                input.ReleasePad(static_cast<PadButton>(b));
            stickX_ = stickY_ = 0;
            if (pads_.empty()) {
                // Back to waiting without polling; the next look finds a new one.
                Close();
            }
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (auto button = ButtonOf(e.cbutton.button)) {
                if (e.type == SDL_CONTROLLERBUTTONDOWN)
                    input.PressPad(*button);
                else
                    input.ReleasePad(*button);
            }
            return true;
        case SDL_CONTROLLERAXISMOTION:
            Stick(input, e.caxis.axis, e.caxis.value);
            return true;
        default:
            return false;
    }
}

// Presses or releases d-pad buttons only when the stick's state (-1, 0 or 1 for each axis)
// changes, so repeated motion events don't repeat presses.
void SdlControllers::Stick(Input& input, int axis, int value) {
    if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) return;
    const bool horizontal = axis == SDL_CONTROLLER_AXIS_LEFTX;
    int& state = horizontal ? stickX_ : stickY_;
    int next = state;
    // Pushed to 17000 the stick presses; back at 12000 no branch applies and the press holds; at
    // 8000 it lets go.
    if (value >= kStickPress)
        next = 1;
    else if (value <= -kStickPress)
        next = -1;
    else if (value > -kStickRelease && value < kStickRelease)
        next = 0;
    if (next == state) return;
    // SDL's vertical axis grows downwards, so negative values mean up.
    const PadButton minus = horizontal ? PadButton::DpadLeft : PadButton::DpadUp;
    const PadButton plus = horizontal ? PadButton::DpadRight : PadButton::DpadDown;
    // The old direction is released first: a jump from 17000 to -17000 in one event lets go of
    // right, then presses left.
    if (state != 0) input.ReleasePad(state < 0 ? minus : plus);
    if (next != 0) input.PressPad(next < 0 ? minus : plus);
    state = next;
}
