/*
 * Builds the view and projection matrices from the object's transform and the lens fields, anew on
 * each call, so a changed field takes effect at once. The product of the two serves both ways:
 * inverted to turn a pixel into a ray, and as it is to turn a world point into a pixel. Enabling
 * and disabling cameras keeps the shared `main` pointer up to date.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/Scene.h"

namespace {

// Depth first, an object before its children; an inactive object rules out its whole subtree.
// `except` is passed over whatever its own state says.
Camera* FindEnabledCamera(const SceneObject& object, const Camera* except) {
    if (!object.ActiveSelf()) return nullptr;
    for (auto& b : object.Behaviours()) {
        auto* c = BehaviourCast<Camera>(b.get());
        if (c && c != except && c->IsActiveAndEnabled()) return c;
    }
    for (size_t i = 0; i < object.ChildCount(); ++i)
        if (Camera* c = FindEnabledCamera(object.Child(i), except)) return c;
    return nullptr;
}

}  // namespace

glm::mat4 Camera::ViewMatrix() const {
    glm::mat4 world = gameObject().WorldMatrix();
    // The camera's scale must not scale the view.
    for (int i = 0; i < 3; ++i) {
        // Each basis column is brought to length 1: a scale of 2 along x gives (2, 0, 0), which
        // becomes (1, 0, 0).
        glm::vec3 axis(world[i]);
        float length = glm::length(axis);
        if (length > 0.0f) world[i] = glm::vec4(axis / length, 0.0f);
    }
    // Our cameras look along +z; GL's view space looks along -z.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    if (orthographic) {
        const float h = orthographicSize;
        // Half extents: size 5 at aspect 2 shows 20 by 10 units.
        const float w = h * aspect;
        return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    const glm::mat4 p =
        glm::perspective(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
    if (lensShift.x == 0.0f && lensShift.y == 0.0f) return p;
    // Applied after the projection, so the shift is multiplied by w and survives the divide
    // unchanged at every depth. A shift of 0.5 in x moves the centre of a 1000 pixel wide screen
    // from 500 to 750.
    return glm::translate(glm::mat4(1.0f), glm::vec3(lensShift.x, lensShift.y, 0.0f)) * p;
}

float Camera::Aspect(Vec2 screenSize) {
    return screenSize.x > 0.0f && screenSize.y > 0.0f ? screenSize.x / screenSize.y : 1.0f;
}

Ray Camera::ScreenPointToRay(Vec2 pixel, Vec2 screenSize) const {
    const float w = screenSize.x > 0.0f ? screenSize.x : 1.0f;
    const float h = screenSize.y > 0.0f ? screenSize.y : 1.0f;
    const float ndcX = 2.0f * pixel.x / w - 1.0f;
    // Pixel rows grow downwards and NDC upwards: row 0 gives 1, row h gives -1.
    const float ndcY = 1.0f - 2.0f * pixel.y / h;
    const glm::mat4 inverse = glm::inverse(ProjectionMatrix(Aspect(screenSize)) * ViewMatrix());
    glm::vec4 nearPoint = inverse * glm::vec4(ndcX, ndcY, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(ndcX, ndcY, 1.0f, 1.0f);
    // Undoes the perspective divide. The ray starts on the near plane, not at the camera, which
    // suits both kinds of projection.
    const glm::vec3 a = glm::vec3(nearPoint) / nearPoint.w;
    const glm::vec3 b = glm::vec3(farPoint) / farPoint.w;
    const glm::vec3 d = glm::normalize(b - a);
    return Ray{{a.x, a.y, a.z}, {d.x, d.y, d.z}};
}

Vec2 Camera::WorldToScreenPoint(Vec3 world, Vec2 screenSize) const {
    glm::vec4 clip = ProjectionMatrix(Aspect(screenSize)) * ViewMatrix() *
                     glm::vec4(world.x, world.y, world.z, 1.0f);
    if (clip.w != 0.0f) clip /= clip.w;
    return {(clip.x + 1.0f) * 0.5f * screenSize.x, (1.0f - clip.y) * 0.5f * screenSize.y};
}

void Camera::OnEnable() {
    if (!main) main = this;
}

void Camera::OnDisable() {
    if (main != this) return;
    // Cleared first because the search runs only while `main` is null; if no other camera is found
    // it stays null.
    main = nullptr;
    Scene& s = scene();
    for (size_t i = 0; i < s.RootCount() && !main; ++i) main = FindEnabledCamera(s.Root(i), this);
}
