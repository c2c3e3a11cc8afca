/*
 * Walks the two digit arrays in step, so the shared index is itself the result.
 */
#include "engine/input/InputUtils.h"

#include "engine/input/Input.h"

int InputUtils::GetNumericInput() {
    return Input::Instance ? GetNumericInput(*Input::Instance) : -1;
}

int InputUtils::GetNumericInput(const Input& input) {
    for (size_t i = 0; i < numpadNumbers.size(); ++i) {
        // Alpha3 and Keypad3 both sit at index 2, so either returns 2.
        if (input.GetKeyDown(keyboardNumbers[i]) || input.GetKeyDown(numpadNumbers[i]))
            return static_cast<int>(i);
    }
    return -1;
}
