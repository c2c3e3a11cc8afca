#include "engine/input/Key.h"

namespace {
constexpr const char* kOtherNames[] = {"ESCAPE", "SPACE", "RETURN", "BACKSPACE", "TAB",
                                       "LEFT",   "RIGHT", "UP",     "DOWN"};
}

std::string KeyName(Key key) {
    int k = static_cast<int>(key);
    if (key <= Key::Z) return std::string(1, static_cast<char>('A' + k));
    if (key <= Key::Alpha9) return std::string(1, static_cast<char>('0' + k - int(Key::Alpha0)));
    if (key <= Key::Keypad9)
        return "KP" + std::string(1, static_cast<char>('0' + k - int(Key::Keypad0)));
    if (key < Key::Count) return kOtherNames[k - int(Key::Escape)];
    return "?";
}

std::optional<Key> KeyFromName(std::string_view name) {
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
        if (KeyName(static_cast<Key>(k)) == name) return static_cast<Key>(k);
    }
    return std::nullopt;
}
