/*
 * Enabling changes go through the owning scene, which runs the callbacks; object_ must be set
 * before these methods are used.
 */
#include "engine/scene/Behaviour.h"

#include "engine/scene/Scene.h"

Scene& Behaviour::scene() const {
    return object_->GetScene();
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    scene().UpdateEnabled(*this);
}

bool Behaviour::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && object_->ActiveInHierarchy();
}
