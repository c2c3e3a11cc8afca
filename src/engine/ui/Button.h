#pragma once

// A clickable control. It is reached through a graphic on its object or below it (its
// Image, typically). It raises OnClick on the release of a press that began on it, when
// the release is over it too, and only while it is interactable: its own flag, enabled
// and active, and every canvas group above it interactable. It tints the graphic on its
// own object for the hover, pressed and disabled looks.

#include "engine/core/ColorRGBA.h"
#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"

class Button : public Behaviour {
public:
    Event<> OnClick;
    bool interactable = true;

    ColorRGBA normalColor = ColorRGBA::White();
    ColorRGBA highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    ColorRGBA pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    ColorRGBA disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool IsInteractable() const;
    // Sets the flag and shows it in this frame's picture, even when this button's own
    // update has already run: a loop that goes to sleep after this frame must not leave
    // it drawn as it was.
    void SetInteractable(bool on);
    // The pointer is over it (no other graphic on top).
    bool IsHovered() const { return hovered_; }
    // A press that began on it is still held.
    bool IsPressed() const { return pressed_; }
    // The tint for the current state.
    ColorRGBA CurrentTint() const;

    void Update() override;
    void OnDisable() override;

private:
    friend class UIEventSystem;
    bool hovered_ = false;
    bool pressed_ = false;
};
