#include "services/QM_GDPR.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

namespace Quillmoor::GDPR {

void QM_GDPR::Accept() {
    SetIsAccepted(true);
}

void QM_GDPR::Awake() {
    if (IsAccepted()) {
        gameObject().Destroy();
        return;
    }
    if (acceptButton) clickSub_ = acceptButton->OnClick.Subscribe([this] { OnAcceptClicked(); });
}

void QM_GDPR::OnAcceptClicked() {
    // Once only, even if the button is pressed again before the panel is gone.
    clickSub_.Reset();
    // Stored first, so every subscriber that asks sees the consent.
    SetIsAccepted(true);
    if (OnAccept.HasSubscribers()) OnAccept.Raise();
    gameObject().Destroy();
}

}  // namespace Quillmoor::GDPR
