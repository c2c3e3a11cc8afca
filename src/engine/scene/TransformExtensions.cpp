/*
 * Empties a scene object by passing it to its own DestroyChildren.
 */
#include "engine/scene/TransformExtensions.h"

#include "engine/scene/SceneObject.h"

void TransformExtensions::Clear(SceneObject& transform) {
    transform.DestroyChildren();
}
