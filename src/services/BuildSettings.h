#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Quillmoor {

// The outside services' settings for this build (assets/build.json): the version string,
// the attribution app token, the two ad unit ids and the mediation key. Each value is
// checked against its form; a missing or malformed one is reported in one error line
// naming it (never echoing it: some are account keys) and reads as absent, so the service
// that needs it stays off while the game plays on.
struct BuildSettings {
    std::optional<std::string> version;
    std::optional<std::string> attributionAppToken;
    std::optional<std::string> interstitialAdUnitId;
    std::optional<std::string> bannerAdUnitId;
    std::optional<std::string> mediationSdkKey;

    // A file that cannot be read or is not a JSON object is one error line; every
    // service then stays off.
    static BuildSettings Load(const std::filesystem::path& file);
    // `source` names the settings in the error lines.
    static BuildSettings Parse(const std::string& json, const std::string& source);

    // The forms: "1.2.3" (an optional "-tag" after it); 12 lower-case letters and digits;
    // 38 characters, a publisher number, "/", a unit number; 86 letters, digits and hyphens.
    static bool IsVersion(const std::string& value);
    static bool IsAppToken(const std::string& value);
    static bool IsAdUnitId(const std::string& value);
    static bool IsMediationKey(const std::string& value);
};

}  // namespace Quillmoor
