/*
 * Subscribes to its button in Awake, shows the stored value in Start, and reads the store afresh
 * at each flip, so it holds no copy that could go stale.
 */
#include "screens/settings/SettingSwitch.h"

#include "engine/ui/Button.h"
#include "data/FeatureSettings.h"
#include "ui/SpriteToggle.h"
#include "screens/hud/UIManager.h"

void SettingSwitch::Awake() {
    if (button) click_ = button->OnClick.Subscribe([this] { Flip(); });
}

void SettingSwitch::Start() {
    if (icon) icon->SetSwap(!FeatureSettings::Get(key));
}

void SettingSwitch::Flip() {
    if (UIManager::Instance) UIManager::Instance->PlaySFX();
    const bool on = !FeatureSettings::Get(key);
    FeatureSettings::Set(key, on);
    if (icon) icon->SetSwap(!on);
}
