#pragma once

#include <string>

#include "engine/scene/Behaviour.h"

class Image;

// Switches the image on its own object between two icons: `original`, the one it shows
// when created, and `alternative`, set by the scene (the "off" look of a toggle).
class SpriteToggle : public Behaviour {
public:
    std::string alternative;
    std::string original;
    Image* image = nullptr;

    void Awake() override;

    void Toggle();
    // Shows `alternative` when `swap` is true and `original` when it is false.
    void SetSwap(bool swap);
    bool ShowsAlternative() const;
};
