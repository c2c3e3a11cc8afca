#pragma once

// The view onto the world. A camera looks along its object's local +z axis with +y up (so
// a camera at z = -10 sees what lies at z = -1 in front of what lies at z = 0), either
// orthographically (`orthographicSize` is half the view height in world units) or in
// perspective (`fieldOfView` is the vertical angle in degrees). The first camera to be
// enabled becomes `main`; when it goes away another enabled camera takes over. Pixels have
// their origin at the top left, as pointer events do.

#include <glm/mat4x4.hpp>

#include "engine/core/ColorRGBA.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/render/Ray.h"
#include "engine/scene/Behaviour.h"

class Camera : public Behaviour {
public:
    BEHAVIOUR_KIND(Camera, Behaviour, kCamera);
    bool orthographic = true;
    float orthographicSize = 5.0f;
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    ColorRGBA clearColor{0.1f, 0.1f, 0.12f, 1.0f};
    // Where the view's centre shows, in screen halves from the middle (x right, y up): a
    // perspective view centred in the part of the screen the HUD leaves free, without
    // turning the camera.
    Vec2 lensShift;

    // World to view space (view space looks down -z, as GL expects).
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;
    // From `pixel` (origin top left) of a screen of `screenSize` pixels into the world.
    Ray ScreenPointToRay(Vec2 pixel, Vec2 screenSize) const;
    // Where a world point shows on the screen, in pixels from the top left.
    Vec2 WorldToScreenPoint(Vec3 world, Vec2 screenSize) const;

    void OnEnable() override;
    void OnDisable() override;

    static inline Camera* main = nullptr;

private:
    static float Aspect(Vec2 screenSize);
};
