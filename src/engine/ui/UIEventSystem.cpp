#include "engine/ui/UIEventSystem.h"

#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

void UIEventSystem::Awake() {
    if (!Instance) Instance = this;
}

void UIEventSystem::OnEnable() {
    pointer_ = scene().AddPointerHandler(
        kPointerPriority, [this](const PointerEvent& e) { return HandlePointer(e); });
}

void UIEventSystem::OnDisable() {
    pointer_.Reset();
    ClearPress();
    SetHovered(nullptr);
}

void UIEventSystem::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

Subscription UIEventSystem::WatchPressOutside(const RectTransform& rect,
                                              std::function<void(Vec2)> action) {
    ObjectRef<const RectTransform> watched(&rect);
    return OnPress.Subscribe([watched, action = std::move(action)](Vec2 point) {
        const RectTransform* r = watched.Get();
        if (r && !r->Contains(point)) action(point);
    });
}

Graphic* UIEventSystem::Raycast(Vec2 screenPoint) const {
    const std::vector<Canvas*> canvases = Canvas::InDrawOrder(scene());
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        const std::vector<Graphic*> graphics = (*c)->GraphicsInDrawOrder();
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g)
            if ((*g)->IsHitAt(screenPoint)) return *g;
    }
    return nullptr;
}

UIEventSystem::Targets UIEventSystem::FindTargets(Graphic* hit, Vec2 point) const {
    Targets t;
    if (!hit) return t;
    bool control = false;
    for (const SceneObject* o = &hit->gameObject(); o; o = o->Parent()) {
        if (!control) {
            // The nearest control takes the press, interactable or not: a greyed-out
            // button swallows its press rather than letting it reach a control behind it.
            if (auto* b = o->GetComponent<Button>(); b && b->IsActiveAndEnabled()) {
                t.button = b;
                control = true;
            } else if (auto* s = o->GetComponent<Slider>(); s && s->IsActiveAndEnabled()) {
                t.slider = s;
                control = true;
            } else if (auto* l = o->GetComponent<RichTextLabel>();
                       l && l->IsActiveAndEnabled() && !l->Links().empty()) {
                t.label = l;
                t.link = l->FindLinkAt(point);
                control = true;
            }
        }
        if (!t.scroll)
            if (auto* v = o->GetComponent<ScrollView>(); v && v->IsActiveAndEnabled()) t.scroll = v;
        if (control && t.scroll) break;
    }
    return t;
}

bool UIEventSystem::HandlePointer(const PointerEvent& event) {
    if (!IsActiveAndEnabled()) return false;
    if (event.kind == PointerEvent::Kind::Press) {
        OnPress.Raise(event.position);
        Press(event.position);
        return pressTaken_;
    }
    // The release belongs to whoever took the press.
    const bool taken = pressTaken_;
    if (event.kind == PointerEvent::Kind::Cancel)
        ClearPress();  // no click, and a panel's press stays its own
    else
        Release(event.position);
    return taken;
}

void UIEventSystem::Press(Vec2 point) {
    ClearPress();  // a press without a release before it: start afresh
    Graphic* hit = Raycast(point);
    if (!hit) {
        OnPressOutsideUI.Raise(point);
        return;
    }
    pressTaken_ = true;
    pressPoint_ = point;
    const Targets t = FindTargets(hit, point);
    if (t.button) {
        pressButton_ = t.button;
        if (t.button->IsInteractable()) t.button->pressed_ = true;
    }
    if (t.label) {
        pressLabel_ = t.label;
        pressLink_ = t.link;
    }
    if (t.slider) {
        // A slider keeps the drag to itself, even inside a scroll view.
        pressSlider_ = t.slider;
        if (t.slider->IsInteractable()) t.slider->SetValue(t.slider->ValueAtScreenPoint(point));
    } else if (t.scroll) {
        dragScroll_ = t.scroll;
    }
}

void UIEventSystem::Drag(Vec2 point) {
    if (!pressTaken_) return;
    if (pressSlider_) {
        Slider* s = pressSlider_.Get();
        if (s->IsInteractable()) s->SetValue(s->ValueAtScreenPoint(point));
        return;
    }
    ScrollView* view = dragScroll_.Get();
    if (!view || !view->IsActiveAndEnabled()) return;
    if (!dragging_) {
        const Vec2 d = point - pressPoint_;
        if (std::hypot(d.x, d.y) <= dragThreshold) return;
        // From here the press is a scroll, not a click. The content follows the pointer
        // from where it was pressed, so a quick flick scrolls its full length.
        dragging_ = true;
        if (Button* b = pressButton_.Get()) b->pressed_ = false;
        pressButton_ = {};
        pressLabel_ = {};
        pressLink_ = -1;
        dragStartY_ = pressPoint_.y;
        dragStartOffset_ = view->Offset();
    }
    const RectTransform* content = view->content.Get();
    const float ppu = content ? content->PixelsPerUnit().y : 0.0f;
    if (ppu == 0.0f) return;
    view->SetOffset(dragStartOffset_ + (dragStartY_ - point.y) / ppu);
}

void UIEventSystem::Release(Vec2 point) {
    if (!pressTaken_) {
        ClearPress();
        return;
    }
    Drag(point);  // the pointer may have moved since the last frame
    Button* clicked = nullptr;
    RichTextLabel* label = nullptr;
    std::optional<std::string> link;
    if (!dragging_) {
        const Targets t = FindTargets(Raycast(point), point);
        if (Button* b = pressButton_.Get(); b && t.button == b && b->IsInteractable()) clicked = b;
        if (RichTextLabel* l = pressLabel_.Get(); l && t.label == l) {
            label = l;
            if (pressLink_ >= 0 && t.link == pressLink_ &&
                static_cast<size_t>(pressLink_) < l->Links().size())
                link = l->Links()[static_cast<size_t>(pressLink_)].id;
        }
    }
    // Reset before raising: a handler may press again, close the panel or destroy it.
    ClearPress();
    ObjectRef<RichTextLabel> labelRef(label);
    if (clicked) clicked->OnClick.Raise();
    if (RichTextLabel* l = labelRef.Get()) {
        l->OnClick.Raise(point);
        if (link) l->OnLinkClick.Raise(*link);
    }
}

void UIEventSystem::ClearPress() {
    if (Button* b = pressButton_.Get()) b->pressed_ = false;
    pressTaken_ = false;
    pressButton_ = {};
    pressSlider_ = {};
    pressLabel_ = {};
    pressLink_ = -1;
    dragScroll_ = {};
    dragging_ = false;
}

void UIEventSystem::SetHovered(Button* button) {
    Button* old = hovered_.Get();
    if (old == button) return;
    if (old) old->hovered_ = false;
    if (button) button->hovered_ = true;
    hovered_ = button;
}

void UIEventSystem::Update() {
    const Input& input = scene().GetInput();
    const Vec2 pointer = input.PointerPosition();
    if (pressTaken_ && input.PointerHeld()) Drag(pointer);
    const float wheel = input.ScrollDelta();
    // Cast again only when the pointer did something: a still pointer over an animating
    // screen (or a touch screen, where the pointer stays at the last tap) costs nothing.
    const bool moved = !(pointer == lastPointer_) || !input.PointerEvents().empty();
    if (!moved && wheel == 0.0f) return;
    lastPointer_ = pointer;
    const Targets t = FindTargets(Raycast(pointer), pointer);
    SetHovered(t.button && t.button->IsInteractable() ? t.button : nullptr);
    if (wheel != 0.0f && t.scroll) t.scroll->Scroll(wheel);
}
