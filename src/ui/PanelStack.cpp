#include "ui/PanelStack.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace {

// A panel whose objects are switched off is not on screen: it covers nothing.
bool Shown(const PanelStack::Panel* p) {
    return p->root == nullptr || p->root->ActiveInHierarchy();
}

}  // namespace

void PanelStack::Awake() {
    if (Instance == nullptr) Instance = this;
}

void PanelStack::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

bool PanelStack::CanOpen(Layer layer) const {
    if (layer == Layer::Overlay) return true;
    return std::none_of(open_.begin(), open_.end(),
                        [](const Panel* p) { return p->layer == Layer::Overlay && Shown(p); });
}

bool PanelStack::Open(Panel& panel) {
    if (!IsOpen(panel) && !CanOpen(panel.layer)) return false;
    std::erase(open_, &panel);
    // Closing a menu can call back into Close; the panel being opened is not in the list.
    // (A menu may switch its objects on only once it is open.)
    if (panel.layer == Layer::Menu || Shown(&panel)) CloseMenus(&panel);
    panel.openedFrame = scene().FrameCount();
    open_.push_back(&panel);
    return true;
}

void PanelStack::Close(Panel& panel) {
    std::erase(open_, &panel);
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
