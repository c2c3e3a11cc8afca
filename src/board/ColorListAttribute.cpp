/*
 * Keeps one shared colour list: setting it replaces the whole list, and reading it builds fresh
 * hex texts in stored order.
 */
#include "board/ColorListAttribute.h"

#include "engine/core/ColorExtensions.h"

void ColorListAttribute::SetList(std::vector<ColorRGBA> colors) {
    currentColors = std::move(colors);
}

std::vector<std::string> ColorListAttribute::GetList() {
    std::vector<std::string> out;
    out.reserve(currentColors.size());
    for (const auto& c : currentColors) out.push_back(ColorExtensions::ToHex(c));
    return out;
}
