#pragma once

#include <memory>
#include <vector>

#include "engine/core/ColorRGBA.h"
#include "engine/render/LineSet.h"
#include "engine/scene/Behaviour.h"

class Material;

// A line grid in world space, drawn over the scene by the camera that carries it: a
// sub grid (optional) and a main grid on top.
class GridOverlay : public Behaviour {
public:
    bool showMain = true;
    bool showSub = false;
    int gridSizeX = 0;
    int gridSizeY = 0;
    int gridSizeZ = 0;
    float smallStep = 0.0f;
    float largeStep = 0.0f;
    float startX = 0.0f;
    float startY = 0.0f;
    float startZ = 0.0f;
    ColorRGBA mainColor{0.0f, 1.0f, 0.0f, 1.0f};
    ColorRGBA subColor{0.0f, 0.5f, 0.0f, 1.0f};

    // Created on first use and kept.
    std::shared_ptr<Material> lineMaterial;

    // A grid with more lines than this is not drawn (a tiny step would stall the frame).
    static constexpr size_t kMaxLines = 100000;

    void Update() override;
    void OnDisable() override;

    // The lines of this frame: the sub grid first, then the main grid over it.
    std::vector<LineSet::Line> BuildLines() const;
    // The lines of one grid with step `step`; none when the step is not positive.
    std::vector<LineSet::Line> GridLines(float step, ColorRGBA color) const;

private:
    void CreateLineMaterial();
    LineSet* lines_ = nullptr;
    mutable bool reportedTooMany_ = false;
};
