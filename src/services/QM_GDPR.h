#pragma once

#include <string>

#include "data/ConsentStore.h"
#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"

class Button;

namespace Quillmoor::GDPR {

// The consent panel's component: it hooks the accept button, stores the consent in the
// consent store and raises the store's accept event; with consent already stored it removes
// itself when created. Consent is never withdrawn.
class QM_GDPR : public Behaviour {
public:
    Button* acceptButton = nullptr;
    static inline const std::string& GDPR_KEY = ConsentStore::KEY;
    // The consent store's event, under the name the services know it by.
    static inline Event<>& OnAccept = ConsentStore::OnAccept;

    // What the consent store holds.
    static bool IsAccepted() { return ConsentStore::IsAccepted(); }
    static void SetIsAccepted(bool accepted) { ConsentStore::SetAccepted(accepted); }
    // Stores the consent without raising OnAccept.
    static void Accept();

    void Awake() override;

private:
    void OnAcceptClicked();
    Subscription clickSub_;
};

}  // namespace Quillmoor::GDPR
