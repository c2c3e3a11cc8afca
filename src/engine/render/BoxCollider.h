#pragma once

// A box that ray casts can hit: `center` and `size` are in the object's local space, so
// the box turns and scales with the object. A disabled collider, or one whose object is
// inactive or being destroyed, is not hit.

#include "engine/core/Vec3.h"
#include "engine/scene/Behaviour.h"

class BoxCollider : public Behaviour {
public:
    Vec3 center;
    Vec3 size = Vec3::One();
};
