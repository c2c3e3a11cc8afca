// The scheduler's tweens of a scene object's transform: they live with the scene object,
// so the scheduler itself knows nothing of what its tweens move.

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"

TweenHandle TweenScheduler::MoveLocal(SceneObject& object, Vec3 to, float seconds) {
    SceneObject* o = &object;
    return Vector(
        o, [o] { return o->LocalPosition(); }, to, seconds,
        [o](Vec3 v) { o->SetLocalPosition(v); });
}

TweenHandle TweenScheduler::ScaleLocal(SceneObject& object, Vec3 to, float seconds) {
    SceneObject* o = &object;
    return Vector(
        o, [o] { return o->LocalScale(); }, to, seconds, [o](Vec3 v) { o->SetLocalScale(v); });
}
