#pragma once

#include <string>

namespace Quillmoor::Analytics {

// A game-events analytics service, kept on this machine: an event is one colon-separated
// id, with at most one numeric value.
class LocalGameEventsService {
public:
    static void Initialize();
    static void SendEvent(const std::string& id);
    static void SendEvent(const std::string& id, float value);
};

}  // namespace Quillmoor::Analytics
