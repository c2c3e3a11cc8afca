#pragma once

// A camera rig for the 3D board: the camera sits `distance` away from `target`, turned by
// `yaw` about the vertical axis and tilted down by `pitch` (degrees), looking at the target.
// It places the camera's object every frame, so changing a field is enough to move it.
// The camera's object should not sit under a rotated parent.
//
// The player turns it: dragging a press that nothing else took orbits (the tilt kept
// between `minPitch` and `maxPitch`, so the board is never seen from below), the wheel or
// a pinch zooms between `zoomInShare` of `maxDistance` and `maxDistance`. MoveToDistance,
// which the board calls for every new board, also eases the view back to its home angles.
// Nothing here animates on its own: a drag or a zoom moves the camera in the frame of the
// input, and the way home is a tween, so a board at rest costs no frames.

#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Vec2.h"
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

    // The player's control.
    float homeYaw = 0.0f;
    float homePitch = 50.0f;
    float minPitch = 20.0f;
    float maxPitch = 85.0f;
    float degreesPerPixel = 0.25f;  // of a drag, at 720 pixels of screen height
    float zoomStep = 0.1f;          // share of the distance one wheel notch zooms
    float zoomInShare = 0.55f;      // how close zooming may come, as a share of maxDistance
    // When set and false, drags and zooms are ignored (menus open, board busy).
    std::function<bool()> inputAllowed;
    // When set: whether what must stay in view does, with the camera where it is now. The
    // camera then never comes closer than the nearest distance at which it does, whatever
    // the zoom, the angles or the way home ask for.
    std::function<bool()> fits;

    // Moves to `d`, kept within [minDistance, maxDistance], over `moveTime`, and eases the
    // angles back to their home.
    TweenHandle MoveToDistance(float d);
    // Places the camera now.
    void Apply();
    // Orbits as a drag of `pixels` would (x turns, y tilts), on a screen `screenHeight` tall.
    void Orbit(Vec2 pixels, float screenHeight);
    // Zooms by wheel notches: positive in, negative out.
    void Zoom(float notches);
    bool Dragging() const { return dragging_; }

    void Awake() override;
    void OnDestroy() override;
    void Start() override { Apply(); }
    void Update() override;

private:
    bool Allowed() const { return !inputAllowed || inputAllowed(); }
    void Place(Camera& cam, float d);
    TweenHandle move_;
    Subscription pointer_;
    bool dragging_ = false;
    Vec2 last_;
};
