/*
 * Polls the icon every frame and copies its state to the knob and the track, keeping none itself.
 */
#include "ui/SwitchLook.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/SpriteToggle.h"
#include "ui/Theme.h"

void SwitchLook::Update() {
    if (!icon || !track || !knob) return;
    const bool on = !icon->ShowsAlternative();
    const float x = on ? travel : -travel;
    if (knob->anchoredPosition.x != x) knob->anchoredPosition.x = x;
    track->color = on ? Theme::gold : Theme::off;
}
