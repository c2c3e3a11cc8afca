#pragma once

#include <vector>

#include "engine/core/ColorRGBA.h"

// A palette of board colours, replaced as a whole.
class BoardColorService {
public:
    static BoardColorService& Instance();

    std::vector<ColorRGBA> colors;

    void SetBoardColors(std::vector<ColorRGBA> newColors);
    // The colour at `index`; an index outside the palette is an error (std::out_of_range).
    ColorRGBA GetColor(int index) const;
};
