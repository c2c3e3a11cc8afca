#include "engine/render/OrbitCamera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"

TweenHandle OrbitCamera::MoveToDistance(float d) {
    const float to = std::clamp(d, minDistance, std::max(minDistance, maxDistance));
    move_.Kill();
    if (moveTime <= 0.0f) {
        distance = to;
        Apply();
        return {};
    }
    move_ = scene()
                .Tweens()
                .Value(&gameObject(), distance, to, moveTime,
                       [this](float v) {
                           distance = v;
                           Apply();
                       })
                .SetEase(Ease::OutQuart);
    return move_;
}

void OrbitCamera::Apply() {
    Camera* cam = camera ? camera.Get() : gameObject().GetComponentInChildren<Camera>(true);
    if (!cam) return;
    const glm::mat4 turn = glm::eulerAngleYXZ(glm::radians(yaw), glm::radians(pitch), 0.0f);
    const glm::vec4 back = turn * glm::vec4(0.0f, 0.0f, -distance, 0.0f);
    SceneObject& object = cam->gameObject();
    object.SetWorldPosition(target + Vec3{back.x, back.y, back.z});
    object.SetLocalEulerAngles({pitch, yaw, 0.0f});
}
