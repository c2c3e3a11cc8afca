#pragma once

#include "engine/scene/Behaviour.h"

class LocalizedLabel;
class SceneObject;

// The keys card lists a controller's buttons instead of the keys while the player's last
// press was on a controller, and shows only while Key help is on (it lives beside the card,
// which it hides).
class KeysCardDevice : public Behaviour {
public:
    SceneObject* card = nullptr;
    LocalizedLabel* left = nullptr;
    LocalizedLabel* right = nullptr;
    SceneObject* keysOnly = nullptr;  // a line only the keyboard has, hidden for a pad

    void Update() override;

private:
    bool pad_ = false;
};
