/*
 * Walks the children in order with a running y that ends as the height of the stack, measured down
 * from the top edge.
 */
#include "engine/ui/VerticalLayout.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

void VerticalLayout::Rebuild() {
    float y = padding.y;
    bool first = true;
    const SceneObject& self = gameObject();
    for (size_t i = 0; i < self.ChildCount(); ++i) {
        SceneObject& child = self.Child(i);
        auto* rt = child.GetComponent<RectTransform>();
        if (!rt || !child.ActiveSelf() || child.IsDestroyed()) continue;
        if (const auto* group = child.GetComponent<CanvasGroup>();
            group && group->enabled() && group->alpha <= 0.0f && !group->interactable)
            continue;
        // The gap goes before each placed child but the first, so skipped children leave none.
        // With padding.y 10, spacing 5 and heights 20 and 30, the tops are 10 and 35 and the
        // fitted height is 75.
        if (!first) y += spacing;
        first = false;
        rt->anchorMin = {0.0f, 0.0f};
        rt->anchorMax = {1.0f, 0.0f};
        rt->pivot = {0.5f, 0.0f};
        rt->sizeDelta.x = -2.0f * padding.x;
        rt->anchoredPosition = {0.0f, y};
        y += rt->sizeDelta.y;
    }
    if (fitHeight)
        if (auto* own = self.GetComponent<RectTransform>()) own->sizeDelta.y = y + padding.y;
}
