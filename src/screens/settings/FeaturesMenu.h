#pragma once

#include "engine/scene/Behaviour.h"

class CanvasGroup;

// The features sub-panel of the settings menu: what a player may switch on or off beyond
// sound and display. Its rows are laid out by the scene; it only opens and closes.
class FeaturesMenu : public Behaviour {
public:
    CanvasGroup* menuCanvas = nullptr;
    bool isOpen = false;

    void Start() override;

    void Toggle();
    void Open();
    void Close();
};
