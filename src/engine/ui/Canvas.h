#pragma once

// The root of a UI tree, covering the whole screen. Layout units are those of a reference
// resolution (portrait or landscape, whichever matches the screen's shape); the scale
// factor turns them into pixels, blending the width and height ratios so layouts keep
// their proportions on any screen. Canvases draw in ascending `sortOrder`, equal orders in
// scene order; within a canvas, parents before children and earlier siblings first.

#include <vector>

#include "engine/core/Vec2.h"
#include "engine/scene/Behaviour.h"

class Graphic;
class Scene;

class Canvas : public Behaviour {
public:
    BEHAVIOUR_KIND(Canvas, Behaviour, kCanvas);
    int sortOrder = 0;
    Vec2 referenceResolution{1080.0f, 1920.0f};
    // Used when the screen is wider than tall; zero to always use `referenceResolution`.
    Vec2 landscapeReferenceResolution{1920.0f, 1080.0f};
    // 0 scales with the width, 1 with the height, between them a geometric blend.
    float matchWidthOrHeight = 0.5f;

    // Pixels per layout unit on the current screen.
    float ScaleFactor() const;
    // The reference resolution that applies to the current screen.
    Vec2 ActiveReferenceResolution() const;
    // The screen in layout units.
    Vec2 Size() const;

    // Every active canvas of the scene, bottom first.
    static std::vector<Canvas*> InDrawOrder(const Scene& scene);
    // The active, enabled graphics of this canvas, bottom first (nested canvases excluded).
    std::vector<Graphic*> GraphicsInDrawOrder() const;
};
