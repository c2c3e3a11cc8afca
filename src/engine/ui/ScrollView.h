#pragma once

// A vertical scrolling area: its RectTransform is the viewport, `content` (a child, as
// tall as what it holds) moves up and down inside it. Drags and the mouse wheel scroll
// it, never past the top or the bottom of the content. What lies inside is clipped to the
// viewport. It needs a graphic on its object (or in the content) to be dragged.

#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

class ScrollView : public Behaviour {
public:
    BEHAVIOUR_KIND(ScrollView, Behaviour, kScrollView);
    ObjectRef<RectTransform> content;
    float scrollSensitivity = 60.0f;  // layout units per wheel step

    // How far the content's top lies above the viewport's top, in layout units.
    float Offset() const;
    void SetOffset(float offset);
    // The largest offset: content height minus viewport height, at least 0.
    float MaxOffset() const;
    // 1 at the top, 0 at the bottom (1 when nothing scrolls).
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);
    // Scrolls the least that shows `child` (a rectangle inside the content) whole, with
    // `margin` layout units to spare where the content allows.
    void ScrollIntoView(const RectTransform& child, float margin = 0.0f);
    // A wheel movement; positive scrolls towards the top.
    void Scroll(float wheel) { SetOffset(Offset() - wheel * scrollSensitivity); }
};
