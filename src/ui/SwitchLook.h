#pragma once

#include "engine/scene/Behaviour.h"

class Image;
class RectTransform;
class SpriteToggle;

// Follows an on/off switch's icon: the knob sits right on a gold track while on, left on a
// grey one while off. The cross and the check say the same without colour.
class SwitchLook : public Behaviour {
public:
    SpriteToggle* icon = nullptr;
    Image* track = nullptr;
    RectTransform* knob = nullptr;
    float travel = 0.0f;

    void Update() override;
};
