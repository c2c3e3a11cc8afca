#pragma once

#include "engine/scene/Behaviour.h"

class Label;

// Shrinks a one-line caption's font, down to a floor, until its text fits the width: the
// same row holds a short English word and a long German one.
class FitCaption : public Behaviour {
public:
    Label* label = nullptr;
    float size = 42.0f;
    float floor = 26.0f;

    void Update() override;
};
