#pragma once

// A horizontal slider from 0 to 1 across its RectTransform's width. A press on it jumps
// the value to the pointer and dragging moves it; code can set it too. OnValueChanged is
// raised whenever the value really changes, whoever changed it, except through
// SetValueWithoutNotify. It needs a graphic on its object (its track) to be pressed.
// `fillRect` and `handleRect`, when set, are kept at the value (fill anchored from the
// left, handle centred on the value). The handle's graphic takes presses too, so the knob
// can be grabbed wherever it is drawn, also where it stands past the track's ends.

#include "engine/core/Event.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

class Slider : public Behaviour {
public:
    Event<float> OnValueChanged;
    bool interactable = true;
    ObjectRef<RectTransform> fillRect;
    ObjectRef<RectTransform> handleRect;

    float Value() const { return value_; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }

    bool IsInteractable() const;
    // The value a press or drag at a screen point gives, and the point that gives a value.
    float ValueAtScreenPoint(Vec2 screenPoint) const;
    Vec2 ScreenPointForValue(float value) const;

    void Awake() override { UpdateVisuals(); }
    void Start() override { UpdateVisuals(); }

private:
    void Set(float value, bool notify);
    void UpdateVisuals();
    float value_ = 0.0f;
};
