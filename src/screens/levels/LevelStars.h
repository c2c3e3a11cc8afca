#pragma once

#include "engine/core/ColorRGBA.h"
#include "engine/scene/Behaviour.h"

class Label;

// The stars a level button shows under its number: the best the player earned on that
// level, as filled and outlined stars; nothing while the level was never won. Read again
// each time the level selector opens.
class LevelStars : public Behaviour {
public:
    Label* label = nullptr;
    ColorRGBA earned{0.93f, 0.75f, 0.35f, 1.0f};

    void OnEnable() override;
    void Start() override;
    void Refresh();
    int Shown() const { return shown_; }

private:
    int shown_ = -1;
};
