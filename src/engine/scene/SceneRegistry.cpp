/*
 * Keeps behaviours_ and due_ as parallel lists, with each behaviour's sceneIndex_ naming its slot
 * in both. Forget empties a slot without shifting the others, and Compact closes the gaps later.
 */
#include "engine/scene/SceneRegistry.h"

bool SceneRegistry::Register(Behaviour* b) {
    b->sceneIndex_ = behaviours_.size();
    behaviours_.push_back(b);
    due_.push_back(Due::Nothing);  // until it is awake and enabled
    if (building_ == 0) return true;
    pendingAwake_.push_back(b);
    return false;
}

void SceneRegistry::UpdateEnabled(Behaviour& b, bool shouldBeEnabled) {
    if (shouldBeEnabled && !b.enableCalled_) {
        b.enableCalled_ = true;
        // The flag comes first because SetDue reads it, and the hook last so that any change it
        // makes to the enabled state is not overwritten.
        SetDue(b);
        b.OnEnable();
    } else if (!shouldBeEnabled && b.enableCalled_) {
        b.enableCalled_ = false;
        SetDue(b);
        b.OnDisable();
    }
}

void SceneRegistry::Forget(const Behaviour& b) {
    if (b.sceneIndex_ < behaviours_.size() && behaviours_[b.sceneIndex_] == &b) {
        SetDueAt(b.sceneIndex_, Due::Nothing);
        behaviours_[b.sceneIndex_] = nullptr;
        compact_ = true;
    }
}

void SceneRegistry::Compact() {
    if (!compact_) return;
    compact_ = false;
    size_t kept = 0;
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        if (behaviours_[i] == nullptr) continue;
        // From A, null, C, the entry C moves to slot 1 with its mark and index, and both lists
        // shrink to 2.
        behaviours_[kept] = behaviours_[i];
        due_[kept] = due_[i];
        behaviours_[kept]->sceneIndex_ = kept;
        ++kept;
    }
    behaviours_.resize(kept);
    due_.resize(kept);
    updatesDueStale_ = true;
}
