#pragma once

#include "engine/core/Vec2.h"
#include "engine/scene/Behaviour.h"

// The display mode: applies the stored windowed setting on its first frame (a stored full
// screen leaves the display as the platform started it) and switches modes on request.
// One per game; a later one removes itself.
class CameraManager : public Behaviour {
public:
    static inline CameraManager* Instance = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // A window 0.8 of the display's native height, as wide as keeps the display's shape.
    void SetWindowed();
    // A borderless window covering the display at its native resolution.
    void SetFullscreen();

    // The windowed size for a native resolution: height 0.8 times the native height,
    // rounded; width that height times the native width over the native height, in whole
    // numbers (truncated).
    static Vec2 WindowedSize(Vec2 native);

private:
    bool duplicate_ = false;
};
