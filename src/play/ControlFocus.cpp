/*
 * Finds the controls a player could press now, puts them in screen order, and keeps one of them in
 * focus with a ring around it. Controls walks the scene, drops whatever fails Reachable and sorts
 * the rest, and Toward then picks from such a list by distance between screen centres. Set stores
 * the pick and hangs the ring on it, while Press asks Reachable again, since the screen may have
 * changed after the focus was set. Screen y grows downwards here, so a smaller y comes first.
 */
#include "play/ControlFocus.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ControlId.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIEventSystem.h"

namespace {

constexpr float kRingWidth = 6.0f;
// Larger than the bar width on purpose: the bars grow inwards from the outset edge, so 10 - 6
// leaves a gap of 4 between ring and control.
constexpr float kRingOutset = 10.0f;

// Depth first, parents before children. An inactive or dying object ends the walk for its whole
// subtree, so nothing below it is looked at.
void CollectControls(const SceneObject& object, std::vector<ControlId*>& out) {
    if (!object.ActiveInHierarchy() || object.IsBeingDestroyed()) return;
    for (auto& b : object.Behaviours())
        if (auto* c = dynamic_cast<ControlId*>(b.get()); c != nullptr && c->IsActiveAndEnabled())
            out.push_back(c);
    for (size_t i = 0; i < object.ChildCount(); ++i) CollectControls(object.Child(i), out);
}

// Starts at the parent, so a scroll view never counts as enclosing itself. With nested views the
// nearest enabled one wins, and disabled ones are passed over.
ScrollView* EnclosingScroll(const SceneObject& object) {
    for (const SceneObject* o = object.Parent(); o != nullptr; o = o->Parent())
        if (auto* view = o->GetComponent<ScrollView>(); view != nullptr && view->enabled())
            return view;
    return nullptr;
}

// The raycast may hit a label or icon inside the control, so the walk goes up from the hit until
// it meets the object. It needs a live UIEventSystem; Reachable checks for one before calling.
bool HitsInside(Vec2 point, const SceneObject& object) {
    const Graphic* hit = UIEventSystem::Instance->Raycast(point);
    for (const SceneObject* o = hit != nullptr ? &hit->gameObject() : nullptr; o != nullptr;
         o = o->Parent())
        if (o == &object) return true;
    return false;
}

// Raycasts are off because the ring stands out beyond its control and would otherwise take clicks
// meant for a neighbour.
SceneObject& Bar(SceneObject& ring, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 size,
                 ColorRGBA color) {
    SceneObject& bar = ring.CreateChild("Bar");
    auto* rt = bar.AddComponent<RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->pivot = pivot;
    rt->sizeDelta = size;
    auto* image = bar.AddComponent<Image>();
    image->color = color;
    image->raycastTarget = false;
    return bar;
}

}  // namespace

// A control of a scrolling list that is scrolled out of view counts while the list itself
// is in reach: focusing it scrolls it in.
bool ControlFocus::Reachable(const ControlId& control) {
    const SceneObject& object = control.gameObject();
    const Button* button = object.GetComponent<Button>();
    const auto* rect = object.GetComponent<RectTransform>();
    // Controls, and through its lists Toward, use the RectTransform without a null check; they
    // rely on this line having rejected controls that lack one.
    if (button == nullptr || rect == nullptr || !button->IsInteractable()) return false;
    const CanvasGroup::State group = CanvasGroup::Combined(object);
    // The combined state includes the groups above, so a control in a panel that is nearly faded
    // out (alpha 0.04, say) is out of reach however opaque it is itself.
    if (group.alpha < 0.05f || !group.interactable || !group.blocksRaycasts) return false;
    const Rect r = rect->ScreenRect();
    if (r.width <= 0.0f || r.height <= 0.0f) return false;
    // Without an event system nothing can be tested for cover, so the checks above decide alone.
    if (UIEventSystem::Instance == nullptr) return true;
    if (const ScrollView* scroll = EnclosingScroll(object)) {
        const auto* viewRect = scroll->gameObject().GetComponent<RectTransform>();
        // A view without a rect falls back to the control's own, which contains its own centre, so
        // the ordinary test below applies.
        const Rect view = viewRect != nullptr ? viewRect->ScreenRect() : r;
        // The control's own centre would miss here. The view's centre is tested instead, so a
        // panel lying over the middle of the list also puts its scrolled-out rows out of reach.
        if (!view.Contains(r.Center())) return HitsInside(view.Center(), scroll->gameObject());
    }
    return HitsInside(r.Center(), object);
}

std::vector<ControlId*> ControlFocus::Controls(const Scene& scene, const SceneObject* within) {
    std::vector<ControlId*> all;
    for (size_t i = 0; i < scene.RootCount(); ++i) CollectControls(scene.Root(i), all);
    std::vector<ControlId*> out;
    for (ControlId* c : all)
        if (Reachable(*c) && (within == nullptr || (&c->gameObject() == within ||
                                                    c->gameObject().IsDescendantOf(*within))))
            out.push_back(c);
    // Reading order: rows top to bottom (within half a control's height), then left to right.
    // A control in a scroll view stands, against those outside it, where the view is: rows
    // scrolled above the view still come after the controls over it, so the order of the
    // stops does not change as the list scrolls.
    struct Place {
        Rect rect;
        float y = 0.0f;  // the height it takes its turn at
    };
    std::unordered_map<const ControlId*, Place> places;
    for (ControlId* c : out) {
        Place p;
        p.rect = c->gameObject().GetComponent<RectTransform>()->ScreenRect();
        p.y = p.rect.Center().y;
        if (const ScrollView* scroll = EnclosingScroll(c->gameObject()))
            if (const auto* viewRect = scroll->gameObject().GetComponent<RectTransform>()) {
                const Rect view = viewRect->ScreenRect();
                // For a view from y 100 to 500, a row centred at 40 takes its turn at 100 and one
                // at 700 at 500.
                p.y = std::clamp(p.y, view.y, view.y + view.height);
            }
        places[c] = p;
    }
    // Heights of 60 and 40 give a tolerance of 20: centres at 100 and 115 form one row and x
    // decides, while 100 and 125 are separate rows. Full ties keep the order of the scene walk.
    std::stable_sort(out.begin(), out.end(), [&places](ControlId* a, ControlId* b) {
        const Place& pa = places.at(a);
        const Place& pb = places.at(b);
        const float rowTolerance = std::min(pa.rect.height, pb.rect.height) * 0.5f;
        if (std::abs(pa.y - pb.y) > rowTolerance) return pa.y < pb.y;
        // Rows clamped to the same edge of a view share one turn height. Their real centres
        // separate them here; otherwise x alone would order them.
        if (std::abs(pa.rect.Center().y - pb.rect.Center().y) > rowTolerance)
            return pa.rect.Center().y < pb.rect.Center().y;
        return pa.rect.Center().x < pb.rect.Center().x;
    });
    return out;
}

// Going right from (0, 0), a control at (100, 0) scores 100 and one at (60, 30) scores 60 + 2 * 30
// = 120, so the farther but straight one wins. On equal scores the earlier in the list stays.
ControlId* ControlFocus::Toward(const std::vector<ControlId*>& controls, Vec2 from, int dx,
                                int dy, const ControlId* except) {
    ControlId* best = nullptr;
    float bestScore = 0.0f;
    for (ControlId* c : controls) {
        if (c == except) continue;
        const Vec2 d = c->gameObject().GetComponent<RectTransform>()->ScreenRect().Center() - from;
        const float along = d.x * static_cast<float>(dx) + d.y * static_cast<float>(dy);
        const float across = std::abs(dx != 0 ? d.y : d.x);
        // Drops what lies behind, exactly beside or on the starting point.
        if (along < 1.0f) continue;
        // Straight ahead first: a step aside costs twice a step forward.
        const float score = along + 2.0f * across;
        if (best == nullptr || score < bestScore) best = c, bestScore = score;
    }
    return best;
}

void ControlFocus::Press() const {
    ControlId* control = focused_.Get();
    if (control == nullptr || !Reachable(*control)) return;
    if (Button* button = control->gameObject().GetComponent<Button>()) button->OnClick.Raise();
}

// Setting the control already in focus does nothing, so its ring is not rebuilt and its list does
// not scroll again.
void ControlFocus::Set(ControlId* control) {
    if (control == focused_.Get()) return;
    if (ring_ != nullptr) {
        ring_->Destroy();
        ring_ = nullptr;
    }
    focused_ = ObjectRef<ControlId>(control);
    if (control == nullptr) return;
    if (ScrollView* scroll = EnclosingScroll(control->gameObject()))
        scroll->ScrollIntoView(*control->gameObject().GetComponent<RectTransform>(),
                               kRingOutset * 2.0f);
    // The ring rides on the control, so it follows its layout and fades with it.
    SceneObject& ring = control->gameObject().CreateChild("FocusRing");
    auto* rt = ring.AddComponent<RectTransform>();
    rt->Stretch();
    // On stretched anchors sizeDelta adds to the parent's size: a 100 by 40 control gets a 120 by
    // 60 ring.
    rt->sizeDelta = {2.0f * kRingOutset, 2.0f * kRingOutset};
    const float w = kRingWidth;
    // Each bar is anchored along one edge with its pivot on that edge, so its thickness grows
    // inwards; the zero in its size lets it span the full side.
    Bar(ring, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, w}, color);
    Bar(ring, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, w}, color);
    Bar(ring, {0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}, {w, 0.0f}, color);
    Bar(ring, {1.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 0.5f}, {w, 0.0f}, color);
    ring_ = &ring;
}
