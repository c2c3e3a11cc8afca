#pragma once

#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"

class Button;

// Scene wiring of a button: runs its actions, in the order added, on every click of the
// Button on the same object, for as long as this component lives.
class ClickAction : public Behaviour {
public:
    // Adds an action; the button is looked up on first use.
    void Add(std::function<void()> action);

    // Adds a ClickAction to the button's object (or reuses its own) and the action to it.
    static ClickAction& Bind(Button& button, std::function<void()> action);

private:
    void Hook();
    std::vector<std::function<void()>> actions_;
    Subscription click_;
};
