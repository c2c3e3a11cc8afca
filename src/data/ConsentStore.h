#pragma once

#include <string>

#include "engine/core/Event.h"

// The player's consent to advertising as it is stored: the int 1 under "GDPR" in the
// preferences store, and the moment the player gives it. The intro, the consent panel's
// component and the publisher services all read it here. Consent is never withdrawn.
class ConsentStore {
public:
    static inline const std::string KEY = "GDPR";
    // Raised when the player accepts, at most once per run, after the consent is stored.
    static inline Event<> OnAccept;

    // True exactly when the store holds the int 1 under KEY (a missing key reads as 0).
    static bool IsAccepted();
    // Stores 1 for true and 0 for false.
    static void SetAccepted(bool accepted);
};
