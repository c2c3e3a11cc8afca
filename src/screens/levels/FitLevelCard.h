#pragma once

#include "engine/core/Vec2.h"
#include "engine/scene/Behaviour.h"

class RectTransform;

// Keeps the level selector's card within the screen in either orientation and scales the
// grid to the width it gets (portrait screens are narrower than five cells). Its grid
// scrolls inside it. The header's title never runs under the buttons beside it.
class FitLevelCard : public Behaviour {
public:
    RectTransform* card = nullptr;
    RectTransform* content = nullptr;
    Vec2 maxSize{1360.0f, 1500.0f};
    float gridWidth = 5 * 240.0f;
    float sideMargin = 40.0f;
    float barWidth = 12.0f;
    // The screen's free area (the HUD's rectangle, which keeps clear of the ad banner); the
    // card ends above its bottom. May be absent.
    const RectTransform* area = nullptr;
    float margin = 24.0f;

    // The header: the title and the star total between the buttons on its two sides
    // (each side keeps `sideRoom` units), the grid's viewport and scroll bar below it. A
    // card too narrow for `titleRoom` between the side buttons takes the title and the
    // stars onto a row of their own under the buttons, `tallHeader` high in all.
    RectTransform* title = nullptr;
    RectTransform* stars = nullptr;
    RectTransform* viewport = nullptr;
    RectTransform* track = nullptr;
    float header = 150.0f;
    float tallHeader = 260.0f;
    float sideRoom = 390.0f;
    float titleRoom = 560.0f;

    void Update() override;

private:
    void FitHeader(float width);
};
