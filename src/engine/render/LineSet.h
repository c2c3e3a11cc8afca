#pragma once

// Line segments in world space (the object's transform is not applied), drawn after the
// scene's geometry, each with its own colour: a grid overlay fills one from its settings.

#include <vector>

#include "engine/core/ColorRGBA.h"
#include "engine/core/Vec3.h"
#include "engine/scene/Behaviour.h"

class LineSet : public Behaviour {
public:
    BEHAVIOUR_KIND(LineSet, Behaviour, kLineSet);
    struct Line {
        Vec3 from;
        Vec3 to;
        ColorRGBA color;
    };

    std::vector<Line> lines;
    float width = 1.0f;  // pixels

    void Add(Vec3 from, Vec3 to, ColorRGBA color) { lines.push_back({from, to, color}); }
    void Clear() { lines.clear(); }
};
