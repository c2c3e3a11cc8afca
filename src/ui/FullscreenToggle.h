#pragma once

#include "engine/scene/Behaviour.h"

class SpriteToggle;

// The full-screen switch of the settings menu: flips the stored display mode and applies
// it. Its icon (the SpriteToggle on its own object) shows the windowed mode with its
// alternative; the click that calls Toggle turns the icon as well.
class FullscreenToggle : public Behaviour {
public:
    SpriteToggle* st = nullptr;

    void Start() override;
    void Toggle();
};
