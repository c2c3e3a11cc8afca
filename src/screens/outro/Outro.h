#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/tween/Tween.h"
#include "ui/PanelStack.h"

class CanvasGroup;

// The closing screen after the last level; a click on it runs the intro again.
class Outro : public Behaviour {
public:
    static inline Outro* Instance = nullptr;
    CanvasGroup* container = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Play();
    void OnClick();

private:
    TweenHandle fadeIn_;
    PanelStack::Panel panel_;
};
