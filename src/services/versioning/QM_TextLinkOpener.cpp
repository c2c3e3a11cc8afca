/*
 * Subscribes to the label's clicks while enabled, and looks up the link from the pointer's
 * position at that moment.
 */
#include "services/versioning/QM_TextLinkOpener.h"

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RichTextLabel.h"

namespace Quillmoor::Versioning {

void QM_TextLinkOpener::Awake() {
    // OnEnable subscribes through this pointer, so it has to be found first.
    text = gameObject().GetComponent<RichTextLabel>();
}

void QM_TextLinkOpener::OnEnable() {
    if (text != nullptr) clickSub_ = text->OnClick.Subscribe([this](Vec2) { OnPointerClick(); });
}

void QM_TextLinkOpener::OnDisable() {
    // Dropped here so that enabling again does not leave two subscriptions and open a link twice.
    clickSub_.Reset();
}

void QM_TextLinkOpener::OnPointerClick() {
    if (text == nullptr) return;
    // Screen-space labels need no camera; the hit test works in screen pixels.
    const Vec2 pointer = scene().GetInput().PointerPosition();
    const int index = text->FindLinkAt(pointer);
    // A negative index means no link was hit.
    if (index < 0 || static_cast<size_t>(index) >= text->Links().size()) return;
    Application::OpenURL(text->Links()[static_cast<size_t>(index)].id);
}

}  // namespace Quillmoor::Versioning
