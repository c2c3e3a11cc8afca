#pragma once

// Stacks the RectTransforms of its active children from the top down, each across the
// full width less `padding.x` on both sides, `spacing` apart, and (with `fitHeight`)
// makes its own rectangle as tall as the stack. A child with a CanvasGroup that is
// hidden and not interactable takes no room, so a faded-in section opens the list and a
// faded-out one closes it once it has gone. It re-lays every frame.

#include "engine/core/Vec2.h"
#include "engine/scene/Behaviour.h"

class VerticalLayout : public Behaviour {
public:
    Vec2 padding;  // x: left and right; y: top and bottom
    float spacing = 0.0f;
    bool fitHeight = true;

    void Rebuild();
    void Start() override { Rebuild(); }
    void Update() override { Rebuild(); }
};
