#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"

class Button;
class SpriteToggle;

// A row switch of the features panel bound to one stored setting (FeatureSettings): a
// click plays the menu click, flips the setting and shows it on the switch's icon.
class SettingSwitch : public Behaviour {
public:
    std::string key;
    Button* button = nullptr;
    SpriteToggle* icon = nullptr;  // shows its alternative while the setting is off

    void Awake() override;
    void Start() override;
    void Flip();

private:
    Subscription click_;
};
