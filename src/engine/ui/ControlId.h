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
    explicit ControlId(std::string id_) : id(std::move(id_)) { Remember(id); }

    std::string id;

    void Awake() override { Remember(id); }

    // The control with that id: an active one when there is one, else a hidden one (so
    // the caller can tell "hidden" from "unknown"); nullptr when none has it.
    static ControlId* Find(const Scene& scene, const std::string& id);
    // The centre of its rectangle on screen; an error when it has no RectTransform.
    Vec2 ScreenCenter() const;
    // Whether any control has carried this id in this run, even one destroyed since (the
    // consent card once consent is given): a press on it then does nothing, as a player's
    // would, where an id no control ever had is a mistake in the script.
    static bool Known(const std::string& id);

private:
    static void Remember(const std::string& id);
};
