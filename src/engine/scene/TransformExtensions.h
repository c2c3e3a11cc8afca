#pragma once

class SceneObject;

class TransformExtensions {
public:
    // Destroys every child of `transform` (at the end of the frame, as all destruction).
    static void Clear(SceneObject& transform);
};
