#pragma once

// A camera rig for the 3D board: the camera sits `distance` away from `target`, turned by
// `yaw` about the vertical axis and tilted down by `pitch` (degrees), looking at the target.
// It places the camera's object every frame, so changing a field is enough to move it.
// The camera's object should not sit under a rotated parent.

#include "engine/core/Vec3.h"
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"

class OrbitCamera : public Behaviour {
public:
    Vec3 target;
    float yaw = 0.0f;
    float pitch = 50.0f;
    float distance = 10.0f;
    float minDistance = 1.0f;
    float maxDistance = 20.0f;
    float moveTime = 0.5f;  // seconds MoveToDistance takes; 0 jumps
    // The camera it moves; when empty, the first camera on this object or below it.
    ObjectRef<Camera> camera;

    // Moves to `d`, kept within [minDistance, maxDistance], over `moveTime`.
    TweenHandle MoveToDistance(float d);
    // Places the camera now.
    void Apply();

    void Start() override { Apply(); }
    void Update() override { Apply(); }

private:
    TweenHandle move_;
};
