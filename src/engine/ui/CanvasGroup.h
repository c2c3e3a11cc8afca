#pragma once

// Fades and gates a whole UI subtree: `alpha` multiplies into everything below it,
// `interactable` lets its controls react, `blocksRaycasts` lets its graphics catch
// pointer presses (when false, presses fall through to whatever lies behind, the board
// included). Nested groups combine: alphas multiply, the two flags hold only when every
// group above says so. A disabled group has no effect.

#include "engine/scene/Behaviour.h"
#include "engine/tween/Tween.h"

class SceneObject;

class CanvasGroup : public Behaviour {
public:
    BEHAVIOUR_KIND(CanvasGroup, Behaviour, kCanvasGroup);
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    // The fade running on the group, if any: a new fade replaces it, so a panel faded out
    // while it was still fading in ends hidden.
    TweenHandle fade;

    struct State {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // What the groups on `object` and above it add up to.
    static State Combined(const SceneObject& object);
};
