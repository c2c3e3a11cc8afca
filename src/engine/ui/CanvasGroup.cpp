/*
 * Walks from an object to its root, folding in each enabled group. The State starts opaque and
 * permissive, so no groups means no effect; 0.5 under 0.5 gives 0.25.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/SceneObject.h"

CanvasGroup::State CanvasGroup::Combined(const SceneObject& object) {
    State s;
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        for (auto& b : o->Behaviours()) {
            auto* g = BehaviourCast<CanvasGroup>(b.get());
            if (!g || !g->enabled()) continue;
            s.alpha *= g->alpha;
            s.interactable = s.interactable && g->interactable;
            s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
        }
    }
    return s;
}
