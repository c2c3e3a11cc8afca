/*
 * Polls the setting and the input device every frame, but touches the labels only when the device
 * changes.
 */
#include "screens/settings/KeysCardDevice.h"

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "data/FeatureSettings.h"
#include "ui/LocalizedLabel.h"

void KeysCardDevice::Update() {
    // Stands before the early return below, so the switch works while the device stays the same.
    if (card != nullptr && card->ActiveSelf() != FeatureSettings::KeyHelp())
        card->SetActive(FeatureSettings::KeyHelp());
    const bool pad = scene().GetInput().PadInUse();
    if (pad == pad_) return;
    pad_ = pad;
    if (keysOnly != nullptr) keysOnly->SetActive(!pad);
    if (left == nullptr || right == nullptr) return;
    if (pad) {
        left->SetKey("keys_card_pad_left");
        right->SetKey("keys_card_pad_right");
    } else {
        left->SetKey("keys_card_left");
        right->SetKey("keys_card_right");
    }
}
