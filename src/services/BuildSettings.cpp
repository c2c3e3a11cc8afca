/*
 * Turns a JSON settings file into a struct of optional strings, keeping just the values that match
 * their expected form. Load reads the text under a size limit and hands it to Parse, which walks
 * one table tying each key to its field, its validator and the wording of its error line. Entries
 * are judged independently, so one bad value leaves the others in effect. A failed read or parse
 * is logged and gives a struct with every field empty.
 */
#include "services/BuildSettings.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"

namespace Quillmoor {

namespace {

// One row of the table that drives Parse. A new setting needs a struct field, a validator and a
// row; the loop in Parse then handles it unchanged.
struct Setting {
    const char* key;
    // A pointer to member, not to a string: it names a field without an object, and Parse applies
    // it to the struct it is filling.
    std::optional<std::string> BuildSettings::*field;
    bool (*valid)(const std::string&);
    const char* form;
    const char* consequence;
};

const Setting kSettings[] = {
    {"version", &BuildSettings::version, &BuildSettings::IsVersion, "a version like 1.2.3",
     "the version label stays empty"},
    {"attributionAppToken", &BuildSettings::attributionAppToken, &BuildSettings::IsAppToken,
     "12 lower-case letters and digits", "install attribution stays off"},
    {"interstitialAdUnitId", &BuildSettings::interstitialAdUnitId, &BuildSettings::IsAdUnitId,
     "38 characters: publisher number/unit number", "interstitial ads stay off"},
    {"bannerAdUnitId", &BuildSettings::bannerAdUnitId, &BuildSettings::IsAdUnitId,
     "38 characters: publisher number/unit number", "banner ads stay off"},
    {"mediationSdkKey", &BuildSettings::mediationSdkKey, &BuildSettings::IsMediationKey,
     "86 letters, digits and hyphens", "ad mediation stays off"},
};

bool AllOf(const std::string& s, bool (*ok)(char)) {
    return std::all_of(s.begin(), s.end(), ok);
}

// A plain range test does not depend on the locale, and a negative char simply counts as no digit.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

bool BuildSettings::IsVersion(const std::string& value) {
    // Static, so the expression is built once, on the first call. regex_match has to cover the
    // whole string: "1.2.3-rc.1" passes, while "1.2" and "1.2.3-" fail.
    static const std::regex form(R"([0-9]{1,9}\.[0-9]{1,9}\.[0-9]{1,9}(-[0-9A-Za-z.]{1,32})?)");
    return std::regex_match(value, form);
}

bool BuildSettings::IsAppToken(const std::string& value) {
    return value.size() == 12 &&
           AllOf(value, [](char c) { return IsDigit(c) || (c >= 'a' && c <= 'z'); });
}

bool BuildSettings::IsAdUnitId(const std::string& value) {
    const size_t slash = value.find('/');
    // Both sides of the slash must be non-empty, because AllOf is true for an empty string. With
    // 38 characters in total, 37 digits remain for the two numbers; a second slash fails the digit
    // test below.
    if (value.size() != 38 || slash == std::string::npos || slash == 0 || slash + 1 == value.size())
        return false;
    return AllOf(value.substr(0, slash), IsDigit) && AllOf(value.substr(slash + 1), IsDigit);
}

bool BuildSettings::IsMediationKey(const std::string& value) {
    return value.size() == 86 && AllOf(value, [](char c) {
               return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
           });
}

BuildSettings BuildSettings::Load(const std::filesystem::path& file) {
    std::string text;
    try {
        text = RegularFile::ReadText(file, RegularFile::SETTINGS_FILE_LIMIT);
    } catch (const std::exception& e) {
        // The reason names the file: "is a directory", "is a FIFO", too large.
        Log::Error("Build settings cannot be read ({0}); the publisher services stay off",
                   e.what());
        return {};
    }
    return Parse(text, file.string());
}

BuildSettings BuildSettings::Parse(const std::string& json, const std::string& source) {
    BuildSettings settings;
    // With exceptions turned off, broken JSON yields a discarded value. That is not an object, so
    // the one check below covers syntax errors as well as a root that is an array or a number.
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (!root.is_object()) {
        Log::Error("Build settings {0} are not a JSON object; the publisher services stay off",
                   source);
        return settings;
    }
    for (const Setting& s : kSettings) {
        const auto it = root.find(s.key);
        if (it == root.end()) {
            Log::Error("Build setting \"{0}\" is missing from {1}; {2}", s.key, source,
                       s.consequence);
            continue;
        }
        // The type test must come first: get<std::string>() throws when the value is, say, a
        // number.
        if (!it->is_string() || !s.valid(it->get<std::string>())) {
            Log::Error("Build setting \"{0}\" in {1} is malformed (expected {2}); {3}", s.key,
                       source, s.form, s.consequence);
            continue;
        }
        settings.*s.field = it->get<std::string>();
    }
    return settings;
}

}  // namespace Quillmoor
