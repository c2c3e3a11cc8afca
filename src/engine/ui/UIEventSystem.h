#pragma once

// Delivers pointer input to the UI, ahead of the board. One per scene. Each press is
// cast against the graphics of every canvas, topmost first (higher sort order, then later
// in the tree); graphics in a group that does not block raycasts are passed over. A press
// that lands on a graphic is taken, so it never reaches the board, and goes to the first
// control at or above that graphic: a Button (clicks on release over itself), a Slider
// (follows the drag), a RichTextLabel with links, and the nearest ScrollView for drags.
// A drag beyond `dragThreshold` pixels inside a scroll view scrolls it and cancels the
// pending click. The wheel scrolls the scroll view under the pointer. Hover follows the
// pointer when it moves or presses (not while it stands still).

#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Vec2.h"
#include "engine/input/Input.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"

class Graphic;
class RectTransform;

class UIEventSystem : public Behaviour {
public:
    static constexpr int kPointerPriority = 100;
    float dragThreshold = 10.0f;  // pixels

    // Every press, before the UI handles it.
    Event<Vec2> OnPress;
    // A press that landed on no UI graphic (it goes on to the board).
    Event<Vec2> OnPressOutsideUI;
    // Calls `action` for every press outside `rect` (while the rect exists): how a panel
    // closes on a click outside it. It runs from OnPress, before the UI handles the press,
    // so a panel that stops blocking there lets that same press through to what lies below.
    [[nodiscard]] Subscription WatchPressOutside(const RectTransform& rect,
                                                 std::function<void(Vec2)> action);

    // The topmost graphic that takes a press at the point, or nullptr.
    Graphic* Raycast(Vec2 screenPoint) const;
    // Handles one pointer event; true when the UI took it.
    bool HandlePointer(const PointerEvent& event);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    static inline UIEventSystem* Instance = nullptr;

private:
    struct Targets {
        Button* button = nullptr;
        Slider* slider = nullptr;
        RichTextLabel* label = nullptr;
        int link = -1;
        ScrollView* scroll = nullptr;
    };
    Targets FindTargets(Graphic* hit, Vec2 point) const;
    void Press(Vec2 point);
    void Release(Vec2 point);
    void Drag(Vec2 point);
    void ClearPress();
    void SetHovered(Button* button);

    Subscription pointer_;
    bool pressTaken_ = false;
    Vec2 pressPoint_;
    ObjectRef<Button> pressButton_;
    ObjectRef<Slider> pressSlider_;
    ObjectRef<RichTextLabel> pressLabel_;
    int pressLink_ = -1;
    ObjectRef<ScrollView> dragScroll_;
    float dragStartY_ = 0.0f;
    float dragStartOffset_ = 0.0f;
    bool dragging_ = false;
    ObjectRef<Button> hovered_;
    Vec2 lastPointer_{-1.0f, -1.0f};
};
