/*
 * Keeps one subscription to the button however many actions are added.
 */
#include "ui/ClickAction.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

void ClickAction::Add(std::function<void()> action) {
    actions_.push_back(std::move(action));
    Hook();
}

void ClickAction::Hook() {
    if (click_.Active()) return;
    Button* button = gameObject().GetComponent<Button>();
    // The action stays in the list, and the next Add tries the lookup again.
    if (!button) return;
    click_ = button->OnClick.Subscribe([this] {
        // A copy: an action may add another while the list runs.
        auto actions = actions_;
        // An action added during a click first runs on the next one.
        for (auto& a : actions)
            if (a) a();
    });
}

ClickAction& ClickAction::Bind(Button& button, std::function<void()> action) {
    // Reusing the component keeps all the button's actions in one ordered list.
    ClickAction* c = button.gameObject().GetComponent<ClickAction>();
    if (!c) c = button.gameObject().AddComponent<ClickAction>();
    c->Add(std::move(action));
    return *c;
}
