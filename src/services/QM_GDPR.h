#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"

class Button;

namespace Quillmoor::GDPR {

// The player's consent to advertising: a stored flag, the consent panel's accept button
// and an event raised when the player accepts. Consent is never withdrawn.
class QM_GDPR : public Behaviour {
public:
    Button* acceptButton = nullptr;
    static inline const std::string GDPR_KEY = "GDPR";
    static inline Event<> OnAccept;

    // True exactly when the store holds the int 1 under GDPR_KEY.
    static bool IsAccepted();
    static void SetIsAccepted(bool accepted);
    // Stores the consent without raising OnAccept.
    static void Accept();

    void Awake() override;

private:
    void OnAcceptClicked();
    Subscription clickSub_;
};

}  // namespace Quillmoor::GDPR
