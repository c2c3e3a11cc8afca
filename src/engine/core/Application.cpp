#include "engine/core/Application.h"

#include "engine/core/Log.h"

#ifndef KINGSWAY_VERSION
#define KINGSWAY_VERSION "0.0.0"
#endif

bool Application::OpenURL(const std::string& url) {
    const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    if (!web || url.find_first_of(" \t\r\n\"'`<>\\") != std::string::npos) {
        Log::Error("Refusing to open address: {0}", url);
        return false;
    }
    OnOpenURL().Raise(url);
    if (openUrlHandler) openUrlHandler(url);
    return true;
}

Event<const std::string&>& Application::OnOpenURL() {
    static Event<const std::string&> opened;
    return opened;
}

namespace {
std::string& CurrentVersion() {
    static std::string version = KINGSWAY_VERSION;
    return version;
}
}  // namespace

std::string Application::Version() {
    return CurrentVersion();
}

void Application::SetVersion(std::string version) {
    CurrentVersion() = std::move(version);
}
