/*
 * Records the starting alpha of the labels on the button's object and below it, then rewrites
 * those alphas when the button's interactable state changes. Refresh has no effect until Start has
 * collected them.
 */
#include "ui/ButtonLabelDim.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace {

void Collect(SceneObject& object, std::vector<Label*>& out) {
    if (auto* label = object.GetComponent<Label>()) out.push_back(label);
    for (size_t i = 0; i < object.ChildCount(); ++i) Collect(object.Child(i), out);
}

}  // namespace

void ButtonLabelDim::Start() {
    std::vector<Label*> found;
    Collect(gameObject(), found);
    for (Label* label : found) labels_.push_back({label, label->color.a});
    collected_ = true;
}

void ButtonLabelDim::Refresh() {
    const Button* button = gameObject().GetComponent<Button>();
    if (button == nullptr || !collected_) return;
    const int on = button->interactable ? 1 : 0;
    if (on == shown_) return;
    shown_ = on;
    for (Dimmed& d : labels_) {
        ColorRGBA c = d.label->color;
        // Scales the recorded alpha, not the current one, so repeated dimming cannot compound: 0.8
        // drops to 0.28 at 0.35, then returns to 0.8.
        c.a = on ? d.alpha : d.alpha * dimAlpha;
        d.label->color = c;
    }
}
