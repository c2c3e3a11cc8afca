#pragma once

// A stable name for an on-screen control ("hud.undo", "levels.3"), so the headless
// driver and tests can find it and press its centre like a player would.

#include <string>
#include <utility>

#include "engine/core/Vec2.h"
#include "engine/scene/Behaviour.h"

class Scene;

class ControlId : public Behaviour {
public:
    ControlId() = default;
    explicit ControlId(std::string id_) : id(std::move(id_)) {}

    std::string id;

    // The control with that id: an active one when there is one, else a hidden one (so
    // the caller can tell "hidden" from "unknown"); nullptr when none has it.
    static ControlId* Find(const Scene& scene, const std::string& id);
    // The centre of its rectangle on screen; an error when it has no RectTransform.
    Vec2 ScreenCenter() const;
};
