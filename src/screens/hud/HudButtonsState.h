#pragma once

#include "engine/scene/Behaviour.h"

class Button;

// Greys out the HUD's undo, redo, restart and hint buttons whenever they would do nothing.
class HudButtonsState : public Behaviour {
public:
    Button* undo = nullptr;
    Button* redo = nullptr;
    Button* restart = nullptr;
    Button* hint = nullptr;

    void Update() override;
};
