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
    Count
};

// Script and trace names: "A".."Z", "0".."9", "KP0".."KP9", "ESCAPE", "SPACE", ...
std::string KeyName(Key key);
std::optional<Key> KeyFromName(std::string_view name);
