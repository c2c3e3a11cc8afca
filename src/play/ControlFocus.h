#pragma once

#include <vector>

#include "engine/core/ColorRGBA.h"
#include "engine/core/Vec2.h"
#include "engine/scene/SceneObject.h"

class ControlId;
class Scene;

// The focus over the controls on screen, for keys and the pad: which controls a player
// could press now and in what order Tab visits them, the nearest one a step away, and the
// ring around the one in focus.
class ControlFocus {
public:
    ColorRGBA color{0.93f, 0.75f, 0.35f, 1.0f};

    // The controls a player could press now, in reading order. With `within` (a panel
    // that covers the board) only those inside it.
    static std::vector<ControlId*> Controls(const Scene& scene, const SceneObject* within);
    // Whether a player could press the control now: it reacts, it is visible, and nothing
    // covers its centre.
    static bool Reachable(const ControlId& control);
    // Of `controls`, the nearest one a step (dx, dy) away from `from`, straight ahead
    // first; none when nothing lies that way.
    static ControlId* Toward(const std::vector<ControlId*>& controls, Vec2 from, int dx, int dy,
                             const ControlId* except);

    ControlId* Focused() const { return focused_.Get(); }
    // Moves the focus (none: off every control); the control is scrolled into view and
    // gets the ring.
    void Set(ControlId* control);
    // Presses the control in focus while a player still could.
    void Press() const;

private:
    ObjectRef<ControlId> focused_;
    SceneObject* ring_ = nullptr;
};
