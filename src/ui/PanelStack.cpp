#include "ui/PanelStack.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace {

// A panel whose objects are switched off is not on screen: it covers nothing.
bool Shown(const PanelStack::Panel* p) {
    return p->root == nullptr || p->root->ActiveInHierarchy();
}

CanvasGroup* GroupOf(const PanelStack::Panel& p) {
    return p.root != nullptr ? p.root->GetComponent<CanvasGroup>() : nullptr;
}

// The panel's object among its canvas's children: later ones draw (and take presses) on top.
void DrawLast(SceneObject* root) {
    SceneObject* object = root;
    while (object != nullptr && object->Parent() != nullptr &&
           object->Parent()->GetComponent<Canvas>() == nullptr)
        object = object->Parent();
    if (object != nullptr && object->Parent() != nullptr) object->SetAsLastSibling();
}

}  // namespace

void PanelStack::Awake() {
    if (Instance == nullptr) Instance = this;
}

void PanelStack::Start() {
    endOfFrame_ = scene().EndOfFrame().Subscribe([this] {
        if (cutAtFrameEnd_) CutFadingPanels();
    });
}

void PanelStack::OnDestroy() {
    endOfFrame_.Reset();
    if (Instance == this) Instance = nullptr;
}

bool PanelStack::CanOpen(Layer layer) const {
    if (layer == Layer::Overlay) return true;
    return std::none_of(open_.begin(), open_.end(), [](const Panel* p) {
        return p->layer == Layer::Overlay && !p->menusAbove && Shown(p);
    });
}

bool PanelStack::Open(Panel& panel) {
    if (!IsOpen(panel) && !CanOpen(panel.layer)) return false;
    std::erase(open_, &panel);
    if (panel.concealed) Reveal(panel);
    if (panel.layer == Layer::Overlay) {
        // Closing a menu can call back into Close; the panel being opened is not in the list.
        if (Shown(&panel)) CloseMenus(&panel);
    } else {
        // The menus beneath stay open, out of sight until this one closes.
        for (Panel* p : open_)
            if (p->layer == Layer::Menu && !p->concealed) Conceal(*p);
        DrawLast(panel.root);
    }
    panel.openedFrame = scene().FrameCount();
    open_.push_back(&panel);
    // What was still fading out goes now, before this one fades in over it.
    cutAtFrameEnd_ = true;
    return true;
}

void PanelStack::Close(Panel& panel) {
    if (!IsOpen(panel)) return;
    const bool wasTop = !open_.empty() && open_.back() == &panel;
    std::erase(open_, &panel);
    panel.concealed = false;
    if (CanvasGroup* group = GroupOf(panel)) fading_.emplace_back(group);
    if (!wasTop) return;
    // The menu beneath comes back, and this one must not fade out over it.
    auto below = std::find_if(open_.rbegin(), open_.rend(),
                              [](const Panel* p) { return p->layer == Layer::Menu; });
    if (below != open_.rend() && (*below)->concealed) {
        Reveal(**below);
        cutAtFrameEnd_ = true;
    }
}

void PanelStack::Conceal(Panel& panel) {
    panel.concealed = true;
    if (CanvasGroup* group = GroupOf(panel)) {
        group->fade.Kill();
        group->alpha = 0.0f;
        group->interactable = false;
        group->blocksRaycasts = false;
    }
}

void PanelStack::Reveal(Panel& panel) {
    panel.concealed = false;
    if (CanvasGroup* group = GroupOf(panel)) {
        group->fade.Kill();
        group->alpha = 1.0f;
        group->interactable = true;
        group->blocksRaycasts = true;
    }
    DrawLast(panel.root);
}

void PanelStack::CutFadingPanels() {
    cutAtFrameEnd_ = false;
    const std::vector<ObjectRef<CanvasGroup>> fading = std::move(fading_);
    fading_.clear();
    for (const ObjectRef<CanvasGroup>& ref : fading) {
        CanvasGroup* group = ref.Get();
        if (group == nullptr) continue;
        // Reopened meanwhile: it stays.
        if (std::any_of(open_.begin(), open_.end(),
                        [group](const Panel* p) { return GroupOf(*p) == group; }))
            continue;
        // Its fade ends now, with what it does at its end (a panel switching itself off).
        group->fade.Complete();
        group->alpha = 0.0f;
    }
}

bool PanelStack::IsOpen(const Panel& panel) const {
    return std::find(open_.begin(), open_.end(), &panel) != open_.end();
}

const PanelStack::Panel* PanelStack::Top() const {
    for (auto it = open_.rbegin(); it != open_.rend(); ++it)
        if (Shown(*it)) return *it;
    return nullptr;
}

bool PanelStack::BoardCovered() const {
    return std::any_of(open_.begin(), open_.end(),
                       [](const Panel* p) { return p->coversBoard && Shown(p); });
}

std::vector<std::string> PanelStack::OpenNames() const {
    std::vector<std::string> names;
    for (const Panel* p : open_)
        if (Shown(p)) names.push_back(p->name);
    return names;
}

void PanelStack::CloseMenus(const Panel* except) {
    // Copied: each dismiss closes its panel through Close.
    const std::vector<Panel*> menus = open_;
    for (Panel* p : menus) {
        if (p == except || p->layer != Layer::Menu || !IsOpen(*p)) continue;
        const auto& close = p->displaced        ? p->displaced
                            : p->pressedOutside ? p->pressedOutside
                                                : p->dismiss;
        if (close) close();
        Close(*p);  // one that could not close itself leaves the stack all the same
    }
}

void PanelStack::Update() {
    const Input& input = scene().GetInput();
    Panel* top = const_cast<Panel*>(Top());
    if (input.GetCancelDown() && top != nullptr && top->dismiss) {
        top->dismiss();
        return;
    }
    if (top == nullptr || !top->contains || !top->dismiss) return;
    // The press that opened the panel (pressed and released in one frame) is not outside.
    if (top->openedFrame == scene().FrameCount()) return;
    for (const PointerEvent& e : input.PointerEvents()) {
        if (e.kind != PointerEvent::Kind::Press) continue;
        if (!top->contains(e.position))
            (top->pressedOutside ? top->pressedOutside : top->dismiss)();
        return;
    }
}
