#pragma once

#include "engine/scene/Behaviour.h"

class RectTransform;
class ScrollView;

// A thin bar at a scroll view's right edge: the thumb's length is the share of the content
// in view, its place how far down the view has scrolled. Hidden when nothing scrolls.
class ScrollBarLook : public Behaviour {
public:
    ScrollView* view = nullptr;
    RectTransform* track = nullptr;
    RectTransform* thumb = nullptr;
    float barWidth = 12.0f;

    void Update() override;
};
