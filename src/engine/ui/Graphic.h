#pragma once

// Something the UI draws in its object's RectTransform: the base of Image and Label.
// With `raycastTarget` set it catches pointer presses over its rectangle (see
// UIEventSystem). `tint` is driven by a Button on the same object to show hover and press;
// game code sets `color`. Graphics inside a ScrollView are clipped to its rectangle, for
// drawing and for presses alike.

#include <optional>

#include "engine/core/ColorRGBA.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Rect.h"

class RectTransform;

class Graphic : public Behaviour {
public:
    BEHAVIOUR_KIND(Graphic, Behaviour, kGraphic);
    ColorRGBA color = ColorRGBA::White();
    ColorRGBA tint = ColorRGBA::White();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // The colour to draw with: colour times tint, alpha times the canvas groups' alpha.
    ColorRGBA DrawColor() const;
    // The screen area it may draw in, when a ScrollView above it clips it.
    std::optional<Rect> ClipRect() const;
    // Whether a press at `screenPoint` lands on it: a raycast target, active, inside its
    // rectangle and its clip, and no canvas group above it lets presses through.
    bool IsHitAt(Vec2 screenPoint) const;
};
