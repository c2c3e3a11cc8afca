#include "board/BoardColorService.h"

#include "engine/core/Log.h"

BoardColorService& BoardColorService::Instance() {
    static BoardColorService instance;
    return instance;
}

void BoardColorService::SetBoardColors(std::vector<ColorRGBA> newColors) {
    colors = std::move(newColors);
    Log::Info("Colors length: {0}", static_cast<int>(colors.size()));
}

ColorRGBA BoardColorService::GetColor(int index) const {
    // at() turns a bad index into a clear error instead of reading past the palette.
    return colors.at(static_cast<size_t>(index));
}
