#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"

class Label;

// A greyed-out button says so with its text too: the labels under it dim while it cannot
// be pressed, not only its background.
class ButtonLabelDim : public Behaviour {
public:
    float dimAlpha = 0.35f;

    void Start() override;
    void Update() override { Refresh(); }
    // Matches the labels to the button now (after the button changed later in a frame).
    void Refresh();

private:
    struct Dimmed {
        Label* label;
        float alpha;  // the label's own alpha
    };
    std::vector<Dimmed> labels_;
    bool collected_ = false;  // the labels are known (Start has run)
    int shown_ = -1;  // -1 not applied yet, 0 dim, 1 full
};
