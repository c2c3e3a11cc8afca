/*
 * Turns drags, scrolling and a tween into yaw, pitch and distance around a target. These paths
 * write the public fields and then call Apply, which places the camera and backs it off while the
 * fit test fails. The pointer handler marks the start of a drag, and Update follows the pointer
 * from there. Drag and tween share the angles, so drag movement kills the tween and a new tween
 * ends the drag.
 */
#include "engine/render/OrbitCamera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"

namespace {

// Below every other handler: a drag starts only from a press nothing else took.
constexpr int kOrbitPointerPriority = -100;

}  // namespace

void OrbitCamera::Awake() {
    pointer_ = scene().AddPointerHandler(kOrbitPointerPriority, [this](const PointerEvent& e) {
        if (e.kind != PointerEvent::Kind::Press || !enabled() || !Allowed()) return false;
        dragging_ = true;
        last_ = e.position;
        return true;
    });
}

void OrbitCamera::OnDestroy() {
    pointer_.Reset();
}

void OrbitCamera::Update() {
    const Input& input = scene().GetInput();
    if (dragging_) {
        if (!input.PointerHeld() || !Allowed()) {
            dragging_ = false;
        } else {
            const Vec2 at = input.PointerPosition();
            // A held but still pointer must not reach Orbit, which would kill a running way home.
            if (at.x != last_.x || at.y != last_.y)
                Orbit({at.x - last_.x, at.y - last_.y}, scene().ScreenSize().y);
            last_ = at;
        }
    }
    if (input.ScrollDelta() != 0.0f && Allowed()) Zoom(input.ScrollDelta());
    Apply();
}

void OrbitCamera::Orbit(Vec2 pixels, float screenHeight) {
    move_.Kill();  // the player takes over from the way home
    // Scaling by height makes a drag over the same share of the screen turn equally: at 1440
    // pixels, 0.25 becomes 0.125 degrees per pixel.
    const float scale = degreesPerPixel * 720.0f / std::max(screenHeight, 1.0f);
    yaw = std::remainder(yaw + pixels.x * scale, 360.0f);
    pitch = std::clamp(pitch + pixels.y * scale, minPitch, maxPitch);
    Apply();
}

void OrbitCamera::Zoom(float notches) {
    const float nearest = std::max(minDistance, maxDistance * zoomInShare);
    // Notches compound: from 20 with a step of 0.1, one notch in gives 18 and two give 16.2; one
    // out gives 22.2, cut back to a maxDistance of 20.
    const float d = distance * std::pow(1.0f - zoomStep, notches);
    distance = std::clamp(d, std::min(nearest, maxDistance), maxDistance);
    Apply();
}

TweenHandle OrbitCamera::MoveToDistance(float d) {
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires.
    const float to = std::clamp(d, minDistance, std::max(minDistance, maxDistance));
    move_.Kill();
    dragging_ = false;
    if (moveTime <= 0.0f) {
        distance = to;
        yaw = homeYaw;
        pitch = homePitch;
        Apply();
        return {};
    }
    const float fromDistance = distance, fromPitch = pitch;
    // The short way round to the home yaw.
    const float fromYaw = homeYaw + std::remainder(yaw - homeYaw, 360.0f);
    // The start values are captured by copy, so t blends from a fixed start although the callback
    // overwrites the fields.
    move_ = scene()
                .Tweens()
                .Value(&gameObject(), 0.0f, 1.0f, moveTime,
                       [=, this](float t) {
                           distance = fromDistance + (to - fromDistance) * t;
                           yaw = fromYaw + (homeYaw - fromYaw) * t;
                           pitch = fromPitch + (homePitch - fromPitch) * t;
                           Apply();
                       })
                .SetEase(Ease::OutQuart);
    return move_;
}

void OrbitCamera::Place(Camera& cam, float d) {
    const glm::mat4 turn = glm::eulerAngleYXZ(glm::radians(yaw), glm::radians(pitch), 0.0f);
    // With yaw 0, pitch 50 and d 10 the offset is about (0, 7.7, -6.4): above the target and
    // behind it.
    const glm::vec4 back = turn * glm::vec4(0.0f, 0.0f, -d, 0.0f);
    SceneObject& object = cam.gameObject();
    object.SetWorldPosition(target + Vec3{back.x, back.y, back.z});
    object.SetLocalEulerAngles({pitch, yaw, 0.0f});
}

void OrbitCamera::Apply() {
    Camera* cam = camera ? camera.Get() : gameObject().GetComponentInChildren<Camera>(true);
    if (!cam) return;
    Place(*cam, distance);
    if (!fits || fits()) return;
    // Farther out until it fits, then halve the step back to the nearest such distance.
    float near = distance, far = std::max(distance, 0.5f) * 1.5f;
    for (int i = 0; i < 12; ++i) {
        Place(*cam, far);
        if (fits()) break;
        near = far;
        far *= 1.5f;
    }
    for (int i = 0; i < 16; ++i) {
        const float mid = 0.5f * (near + far);
        Place(*cam, mid);
        (fits() ? far : near) = mid;
    }
    // The last midpoint tried may not fit, so the camera goes back to the far end of the bracket.
    Place(*cam, far);
}
