#pragma once

#include <string>

#include "engine/scene/Behaviour.h"

namespace Quillmoor::Analytics {

// Starts install attribution on its first frame, in production, logging at info level and
// sending while the game is in the background. Without a valid app token it stays off.
class QM_Attribution : public Behaviour {
public:
    std::string appToken;  // from the build settings; empty when they have none

    void Start() override;
    void InitAttribution(const std::string& token);
};

}  // namespace Quillmoor::Analytics
