#pragma once

// Lays out the RectTransforms of its active children in order, left to right and top to
// bottom, in cells of `cellSize` with `spacing` between them, `columns` to a row (0 or
// less: as many as fit the width), starting `padding` from the top left corner (the block
// of columns centred across the width when `centered` is set). It re-lays every frame;
// Rebuild() does it at once.

#include "engine/core/Vec2.h"
#include "engine/scene/Behaviour.h"

class GridLayout : public Behaviour {
public:
    Vec2 cellSize{100.0f, 100.0f};
    Vec2 spacing;
    int columns = 0;
    Vec2 padding;
    bool centered = false;

    void Rebuild();
    // The number of columns it uses for its current width.
    int ColumnCount() const;

    void Start() override { Rebuild(); }
    void Update() override { Rebuild(); }
};
