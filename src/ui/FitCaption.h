#pragma once

#include <string>

#include "engine/scene/Behaviour.h"

class Label;

// Fits a row's caption to its room: on one line at its size, or a little smaller; a text
// too long for that takes two lines rather than shrink further (the same row holds a short
// English word and a long French phrase); only a single word too long for two lines
// shrinks to the floor.
class FitCaption : public Behaviour {
public:
    Label* label = nullptr;
    float size = 42.0f;
    float floor = 26.0f;

    void Update() override;

private:
    // What the last fit was made for.
    std::string text_;
    float width_ = -1.0f, height_ = -1.0f;
};
