#pragma once

#include <functional>
#include <string>

#include "engine/core/Event.h"

// What the game asks of the application around it: quitting, opening an address, the
// version string. The platform installs the handlers; without them the calls do nothing.
class Application {
public:
    static inline std::function<void()> quitHandler;
    static inline std::function<void(const std::string&)> openUrlHandler;
    // The player closed the window (its close button, the window manager's close key).
    // True when the game keeps the window open to ask first, and quits itself later; a
    // signal never comes here, since nobody is there to answer.
    static inline std::function<bool()> holdWindowClose;

    static bool HoldWindowClose() { return holdWindowClose && holdWindowClose(); }

    static void Quit() {
        if (quitHandler) quitHandler();
    }
    // Opens only http and https addresses; anything else is refused with an error line.
    static bool OpenURL(const std::string& url);
    // Every address OpenURL lets through (the headless trace writes them).
    static Event<const std::string&>& OnOpenURL();
    // The version the build settings give; the compiled-in one until they are read.
    static std::string Version();
    static void SetVersion(std::string version);
};
