#pragma once

#include <functional>
#include <string>

#include "engine/core/Event.h"

// The system clipboard, for text only. The platform installs the handlers; without them
// the clipboard lives in the game alone, so copy then paste still works.
class Clipboard {
public:
    static inline std::function<void(const std::string&)> setHandler;
    static inline std::function<std::string()> getHandler;

    static void SetText(const std::string& text);
    static std::string GetText();
    // Every text put on the clipboard (the headless trace writes them).
    static Event<const std::string&>& OnSet();
};
