#pragma once

#include "engine/scene/Behaviour.h"

class RectTransform;

// A card that grows with its open rows shrinks, about its top corner, where a short
// (landscape) screen could not hold it all.
class FitCardToScreen : public Behaviour {
public:
    RectTransform* card = nullptr;
    float bottomMargin = 24.0f;

    void Update() override;
};
