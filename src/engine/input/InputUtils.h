#pragma once

#include <array>

#include "engine/input/Key.h"

class Input;

// Number keys 1 to 8 of the main row and of the keypad, read as indexes 0 to 7.
class InputUtils {
public:
    static constexpr std::array<Key, 8> keyboardNumbers{Key::Alpha1, Key::Alpha2, Key::Alpha3,
                                                        Key::Alpha4, Key::Alpha5, Key::Alpha6,
                                                        Key::Alpha7, Key::Alpha8};
    static constexpr std::array<Key, 8> numpadNumbers{Key::Keypad1, Key::Keypad2, Key::Keypad3,
                                                      Key::Keypad4, Key::Keypad5, Key::Keypad6,
                                                      Key::Keypad7, Key::Keypad8};

    // The number key that went down this frame as 0..7 (the lower digit when several
    // did), or -1. Reads Input::Instance; no input at all reads as no key.
    static int GetNumericInput();
    static int GetNumericInput(const Input& input);
};
