#pragma once

#include <string>

#include "engine/scene/Behaviour.h"

class CanvasGroup;
class Image;

// The small triangle on a row that opens a section below it: it points down while the
// section is shut and up while it is open.
class SectionMarker : public Behaviour {
public:
    Image* marker = nullptr;
    const CanvasGroup* section = nullptr;  // open while it takes input
    std::string shut;
    std::string open;

    void Update() override;
};
