#pragma once

#include "engine/scene/Behaviour.h"

class RectTransform;

// Lifts the HUD above the house ad banner once a banner is to be shown, so its buttons
// stay reachable; the board framing follows the HUD's bottom bar and keeps the board
// clear of both.
class BannerInset : public Behaviour {
public:
    RectTransform* hud = nullptr;  // stretched over its canvas

    void Update() override;

private:
    float applied_ = 0.0f;
};
