#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"

class Camera;
class RichTextLabel;

namespace Quillmoor::Versioning {

// Makes the links of the rich-text label on its object clickable: a click opens the
// address of the link under the pointer, and a click beside the links does nothing. Only
// web addresses are opened (the application refuses any other).
class QM_TextLinkOpener : public Behaviour {
public:
    RichTextLabel* text = nullptr;
    // The camera the label is seen through; empty for a label drawn over the screen.
    Camera* targetCamera = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnPointerClick();

private:
    Subscription clickSub_;
};

}  // namespace Quillmoor::Versioning
