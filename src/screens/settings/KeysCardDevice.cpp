#include "screens/settings/KeysCardDevice.h"

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "ui/LocalizedLabel.h"

void KeysCardDevice::Update() {
    const bool pad = scene().GetInput().PadInUse();
    if (pad == pad_) return;
    pad_ = pad;
    if (left == nullptr || right == nullptr) return;
    if (pad) {
        left->SetKey("keys_card_pad_left");
        right->SetKey("keys_card_pad_right");
    } else {
        left->SetKey("keys_card_left");
        right->SetKey("keys_card_right");
    }
}
