#pragma once

#include "engine/scene/Behaviour.h"

class LocalizedLabel;

// The keys card lists a controller's buttons instead of the keys while the player's last
// press was on a controller.
class KeysCardDevice : public Behaviour {
public:
    LocalizedLabel* left = nullptr;
    LocalizedLabel* right = nullptr;

    void Update() override;

private:
    bool pad_ = false;
};
