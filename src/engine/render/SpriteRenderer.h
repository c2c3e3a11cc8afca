#pragma once

// A flat picture facing the camera in the object's XY plane, centred on the object and
// scaled by its world matrix. `sprite` is a glyph (e.g. "♔") or an image key the platform
// resolves; empty draws a plain coloured square. Higher sorting orders draw on top; equal
// orders fall back to depth. A disabled renderer draws nothing.

#include <string>

#include "engine/core/ColorRGBA.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Behaviour.h"

class SpriteRenderer : public Behaviour {
public:
    BEHAVIOUR_KIND(SpriteRenderer, Behaviour, kSpriteRenderer);
    std::string sprite;
    ColorRGBA color = ColorRGBA::White();
    Vec2 size{1.0f, 1.0f};  // world units before the object's scale
    int sortingOrder = 0;
};
