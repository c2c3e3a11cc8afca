/*
 * Derives a button's tint from its state and writes it to the Graphic on its object, in Update and
 * also directly on SetInteractable and OnDisable.
 */
#include "engine/ui/Button.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

bool Button::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && !gameObject().IsBeingDestroyed() &&
           CanvasGroup::Combined(gameObject()).interactable;
}

ColorRGBA Button::CurrentTint() const {
    // Disabled outranks pressed, and pressed outranks hovered.
    if (!IsInteractable()) return disabledColor;
    if (pressed_) return pressedColor;
    if (hovered_) return highlightedColor;
    return normalColor;
}

void Button::SetInteractable(bool on) {
    interactable = on;
    Update();
}

void Button::Update() {
    if (auto* g = gameObject().GetComponent<Graphic>()) g->tint = CurrentTint();
}

void Button::OnDisable() {
    // Cleared so no old press survives into the next enable.
    hovered_ = pressed_ = false;
    if (auto* g = gameObject().GetComponent<Graphic>()) g->tint = disabledColor;
}
