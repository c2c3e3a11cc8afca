#pragma once

#include <utility>
#include <vector>

#include "engine/scene/Behaviour.h"

class SceneObject;

// Number markers on a board object, one shown at a time by whoever drives keyboard
// selection; the object can also be raised or lowered.
class TileShortcuts : public Behaviour {
public:
    std::vector<SceneObject*> shortcuts;
    // (column, row) of the owner; carried, never read here.
    std::pair<int, int> Coordinates{0, 0};

    void Awake() override;

    void HideAll();
    void Show(int index);
    void SetTall();
    void SetDefault();

    static constexpr float kTallHeight = 0.21f;
    static constexpr float kDefaultHeight = 0.13f;

private:
    void SetHeight(float y);
};
