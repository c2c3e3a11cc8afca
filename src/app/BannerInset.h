#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"

class RectTransform;

// Lifts the HUD (and the title and end screens' bottom lines) above the house ad banner
// once a banner is to be shown, so its buttons stay reachable and nothing hides under it; the board framing follows the HUD's bottom bar and keeps the board
// clear of both.
class BannerInset : public Behaviour {
public:
    RectTransform* hud = nullptr;  // stretched over its canvas
    // Stretched over their screens too, and lifted the same way: what the title and end
    // screens show on their bottom edge.
    std::vector<RectTransform*> feet;

    void Update() override;

private:
    float applied_ = 0.0f;
};
