#pragma once

// Where a UI object sits: a rectangle placed within its parent's rectangle (or the
// canvas, which covers the screen). All vectors run with y downwards, like screen
// pixels: anchor (0, 0) is the parent's top left corner and (1, 1) its bottom right.
// The anchors pick a point or an area of the parent; `sizeDelta` is added to that area's
// size (it is the plain size for point anchors), and `anchoredPosition` moves the pivot
// from the anchors' pivot-weighted point. Values are layout units of the canvas; the
// object's local scale scales the rectangle about its pivot (and its children with it).
// The object's local position and rotation play no part in UI layout.

#include "engine/core/Vec2.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Rect.h"

class Canvas;
class SceneObject;

class RectTransform : public Behaviour {
public:
    BEHAVIOUR_KIND(RectTransform, Behaviour, kRectTransform);
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100.0f, 100.0f};

    // The rectangle in its own layout units, relative to the pivot.
    Rect LocalRect() const;
    // The rectangle on screen, in pixels from the top left.
    Rect ScreenRect() const;
    bool Contains(Vec2 screenPoint) const { return ScreenRect().Contains(screenPoint); }
    // A screen point in this rectangle's own units, relative to the pivot (as LocalRect).
    Vec2 ScreenToLocal(Vec2 screenPoint) const;
    Rect LocalToScreen(const Rect& local) const;
    // Screen pixels per unit of `anchoredPosition` and `sizeDelta`.
    Vec2 PixelsPerUnit() const;
    // Screen pixels per unit of LocalRect (PixelsPerUnit times the object's own scale).
    Vec2 ScreenScale() const;

    // The canvas this rectangle is laid out in, or nullptr.
    Canvas* GetCanvas() const;

    // Convenience for the common layouts.
    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    void Stretch() {
        SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        sizeDelta = {};
        anchoredPosition = {};
    }

private:
    // A rectangle's placement on screen: screen = origin + local * scale.
    struct Frame {
        Vec2 origin;
        Vec2 scale{1.0f, 1.0f};
        Rect local;
    };
    Frame Resolve() const;
    static Frame CanvasFrame(const Canvas& canvas);
    static Frame ParentFrame(const SceneObject& object);
    static Rect Map(const Frame& frame, const Rect& local);
};
