#include "engine/core/Application.h"

#include <cstdio>

#include "engine/core/Log.h"

#ifndef KINGSWAY_VERSION
#define KINGSWAY_VERSION "0.0.0"
#endif

namespace {

// Longer than any address a person types or a browser keeps.
constexpr size_t kLongestAddress = 2048;

// Why `url` is not one plain web address, or "".
std::string AddressProblem(const std::string& url) {
    if (url.size() > kLongestAddress)
        return "longer than " + std::to_string(kLongestAddress) + " characters";
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7F) return "holds a control character";
    size_t scheme = 0;
    if (url.rfind("https://", 0) == 0)
        scheme = 8;
    else if (url.rfind("http://", 0) == 0)
        scheme = 7;
    else
        return "not an http or https address";
    if (url.find_first_of(" \"'`<>\\") != std::string::npos) return "not one address";
    // The host: after any user part, before any port, path, query or fragment.
    std::string authority = url.substr(scheme, url.find_first_of("/?#", scheme) - scheme);
    if (const size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    if (authority.empty()) return "no host";
    // A bracketed IPv6 host keeps its colons.
    const size_t hostEnd = authority.front() == '[' ? authority.find(']') + 1 : authority.find(':');
    const std::string host = authority.substr(0, hostEnd);
    if (host.empty() || host == "[]") return "no host";
    return "";
}

// The address as a log line may show it: no control characters reach the terminal, and a
// very long one is cut.
std::string Printable(const std::string& url) {
    std::string out;
    for (unsigned char c : url.substr(0, 200)) {
        if (c < 0x20 || c == 0x7F) {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02X", c);
            out += code;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (url.size() > 200) out += "...";
    return out;
}

}  // namespace

bool Application::OpenURL(const std::string& url) {
    const std::string problem = AddressProblem(url);
    if (!problem.empty()) {
        Log::Error("Refusing to open address ({0}): {1}", problem, Printable(url));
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
