#pragma once

#include <string>
#include <vector>

#include "engine/core/ColorRGBA.h"

// A shared list of colours offered as "#RRGGBB" texts (for editing tools).
class ColorListAttribute {
public:
    static inline std::vector<ColorRGBA> currentColors;

    static void SetList(std::vector<ColorRGBA> colors);
    static std::vector<std::string> GetList();
};
