#pragma once

// A coloured rectangle, optionally showing a sprite (an image key or a glyph the platform
// resolves) and with rounded corners of `cornerRadius` layout units.

#include <string>

#include "engine/ui/Graphic.h"

class Image : public Graphic {
public:
    BEHAVIOUR_KIND(Image, Graphic, kImage);
    std::string sprite;
    float cornerRadius = 0.0f;
};
