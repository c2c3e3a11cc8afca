/*
 * Converts controller buttons to script names and back through one table indexed by the enum's
 * value, so the table must keep the enum's order.
 */
#include "engine/input/PadButton.h"

namespace {
constexpr const char* kNames[] = {"A",
                                  "B",
                                  "X",
                                  "Y",
                                  "BACK",
                                  "START",
                                  "LEFTSHOULDER",
                                  "RIGHTSHOULDER",
                                  "DPAD_UP",
                                  "DPAD_DOWN",
                                  "DPAD_LEFT",
                                  "DPAD_RIGHT"};
// Catches a button added without a name, but not two names in the wrong order.
static_assert(std::size(kNames) == static_cast<size_t>(PadButton::Count));
}  // namespace

std::string PadButtonName(PadButton button) {
    const auto i = static_cast<size_t>(button);
    // Count and values beyond it give "?", which PadButtonFromName does not accept back.
    return i < std::size(kNames) ? kNames[i] : "?";
}

std::optional<PadButton> PadButtonFromName(std::string_view name) {
    for (size_t i = 0; i < std::size(kNames); ++i)
        if (name == kNames[i]) return static_cast<PadButton>(i);
    return std::nullopt;
}
