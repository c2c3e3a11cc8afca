#pragma once

#include <optional>
#include <string>
#include <string_view>

// Keys the game reads. Digits of the main row and of the keypad are separate keys.
enum class Key {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Keypad0,
    Keypad1,
    Keypad2,
    Keypad3,
    Keypad4,
    Keypad5,
    Keypad6,
    Keypad7,
    Keypad8,
    Keypad9,
    Escape,
    Space,
    Return,
    Backspace,
    Tab,
    Left,
    Right,
    Up,
    Down,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    // Modifiers, either side of the keyboard.
    Ctrl,
    Shift,
    Alt,
    Count
};

// Script and trace names: "A".."Z", "0".."9", "KP0".."KP9", "ESCAPE", "SPACE", ...,
// "F1".."F12", "CTRL", "SHIFT", "ALT".
std::string KeyName(Key key);
std::optional<Key> KeyFromName(std::string_view name);

// A key with the modifiers held for it, as scripts write it: "Z", "CTRL+Z",
// "CTRL+SHIFT+Z", "ALT+RETURN". The last name is the key itself.
struct KeyChord {
    Key key = Key::A;
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
};
std::optional<KeyChord> KeyChordFromName(std::string_view name);
