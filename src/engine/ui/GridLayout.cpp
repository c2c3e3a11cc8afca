/*
 * Places children in a grid by overwriting their anchors, pivot, size and position, so values set
 * on them by hand last only until the next rebuild.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

int GridLayout::ColumnCount() const {
    if (columns > 0) return columns;
    const auto* rt = gameObject().GetComponent<RectTransform>();
    const float step = cellSize.x + spacing.x;
    if (!rt || step <= 0.0f) return 1;
    // A row has one gap fewer than cells, so one spacing is added back: width 320, cells of 100
    // and spacing 10 give 330 / 110 = 3 columns.
    const float usable = rt->LocalRect().width - padding.x + spacing.x;
    // At least one column, because Rebuild divides by this count.
    return std::max(1, static_cast<int>(std::floor(usable / step)));
}

void GridLayout::Rebuild() {
    const int cols = ColumnCount();
    float left = padding.x;
    if (centered) {
        if (const auto* rt = gameObject().GetComponent<RectTransform>()) {
            const float block = cellSize.x * cols + spacing.x * (cols - 1);
            left = (rt->LocalRect().width - block) * 0.5f;
        }
    }
    int index = 0;
    const SceneObject& self = gameObject();
    for (size_t i = 0; i < self.ChildCount(); ++i) {
        SceneObject& child = self.Child(i);
        auto* rt = child.GetComponent<RectTransform>();
        // Skipped children do not advance `index`, so the rest close up without a hole.
        if (!rt || !child.ActiveSelf() || child.IsDestroyed()) continue;
        const int col = index % cols;
        const int row = index / cols;
        rt->anchorMin = rt->anchorMax = {0.0f, 0.0f};
        rt->pivot = {0.0f, 0.0f};
        rt->sizeDelta = cellSize;
        rt->anchoredPosition = {left + (cellSize.x + spacing.x) * static_cast<float>(col),
                                padding.y + (cellSize.y + spacing.y) * static_cast<float>(row)};
        ++index;
    }
}
