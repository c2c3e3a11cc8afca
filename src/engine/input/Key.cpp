/*
 * Converts between keys and their script names. KeyName finds a key's range by enum order, and
 * KeyFromName inverts it by trying each key, so a name is spelled in one place only.
 */
#include "engine/input/Key.h"

namespace {
// Entries follow the enum from Escape to Down, since KeyName indexes by the distance from Escape.
constexpr const char* kOtherNames[] = {"ESCAPE", "SPACE", "RETURN", "BACKSPACE", "TAB",
                                       "LEFT",   "RIGHT", "UP",     "DOWN"};
constexpr const char* kModifierNames[] = {"CTRL", "SHIFT", "ALT"};
}  // namespace

std::string KeyName(Key key) {
    int k = static_cast<int>(key);
    if (key <= Key::Z) return std::string(1, static_cast<char>('A' + k));
    if (key <= Key::Alpha9) return std::string(1, static_cast<char>('0' + k - int(Key::Alpha0)));
    if (key <= Key::Keypad9)
        return "KP" + std::string(1, static_cast<char>('0' + k - int(Key::Keypad0)));
    if (key <= Key::Down) return kOtherNames[k - int(Key::Escape)];
    // The ranges are tested in ascending enum order, so only upper bounds are needed. F4 lies 3
    // after F1, which gives "F4".
    if (key <= Key::F12) return "F" + std::to_string(k - int(Key::F1) + 1);
    if (key < Key::Count) return kModifierNames[k - int(Key::Ctrl)];
    return "?";
}

std::optional<Key> KeyFromName(std::string_view name) {
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
        if (KeyName(static_cast<Key>(k)) == name) return static_cast<Key>(k);
    }
    return std::nullopt;
}

std::optional<KeyChord> KeyChordFromName(std::string_view name) {
    KeyChord chord;
    while (true) {
        const auto plus = name.find('+');
        if (plus == std::string_view::npos) break;
        const std::string_view modifier = name.substr(0, plus);
        if (modifier == "CTRL") {
            chord.ctrl = true;
        } else if (modifier == "SHIFT") {
            chord.shift = true;
        } else if (modifier == "ALT") {
            chord.alt = true;
        } else {
            return std::nullopt;
        }
        name.remove_prefix(plus + 1);
    }
    // What follows the last plus must be a key: "CTRL" alone is the Ctrl key, while "CTRL+" leaves
    // an empty name and fails.
    const auto key = KeyFromName(name);
    if (!key) return std::nullopt;
    chord.key = *key;
    return chord;
}
