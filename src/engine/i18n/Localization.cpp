/*
 * Loads one language's texts from its JSON file and answers key lookups from them. A switch checks
 * the code, reads the file into a separate map and only then replaces the active texts, so a
 * failure at any step leaves the previous language whole. Lookups note missing keys in a set that
 * the next successful switch empties, so the new language reports its own gaps.
 */
#include "engine/i18n/Localization.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Codes become file names, so anything that could leave the folder is refused.
bool IsValidCode(const std::string& code) {
    // An empty code would name the file ".json". Dots and slashes fail the loop below, so "../en"
    // is refused at its first character.
    if (code.empty() || code.size() > 32) return false;
    for (char c : code) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

// Reads one language file; returns why it is unusable, or an empty string.
std::string ReadTexts(const fs::path& file, std::unordered_map<std::string, std::string>& out) {
    std::error_code ec;
    if (!fs::exists(file, ec)) return "no such file";
    std::string content;
    try {
        content = RegularFile::ReadText(file, RegularFile::SETTINGS_FILE_LIMIT);
    } catch (const std::exception& e) {
        return e.what();
    }
    json doc;
    try {
        doc = json::parse(content);
    } catch (const json::parse_error& e) {
        // Translators edit these files by hand: the parser's position is worth keeping.
        return std::string("not valid JSON: ") + e.what();
    }
    if (!doc.is_object()) return "not a JSON object of texts";
    for (const auto& [key, value] : doc.items()) {
        // One bad value rejects the whole file, but entries read before it are already in the
        // output map, so the caller must discard the map on failure.
        if (!value.is_string()) return "the value of \"" + key + "\" is not a text";
        out.emplace(key, value.get<std::string>());
    }
    return "";
}

}  // namespace

Localization::Localization(fs::path folder) : folder_(std::move(folder)) {}

bool Localization::SwitchLanguage(const std::string& code) {
    if (!IsValidCode(code)) {
        Log::Error("Cannot switch to language \"{0}\": not a valid language code", code);
        return false;
    }
    fs::path file = folder_ / (code + ".json");
    std::unordered_map<std::string, std::string> texts;
    std::string problem = ReadTexts(file, texts);
    if (!problem.empty()) {
        Log::Error("Cannot load language file {0}: {1}", file.string(), problem);
        return false;
    }
    texts_ = std::move(texts);
    current_ = code;
    reportedMissing_.clear();
    // Raised last, because listeners such as LocalizedText call GetText from the handler and must
    // find the new texts.
    languageChanged_.Raise(*this);
    return true;
}

std::string Localization::GetText(const std::string& key) const {
    auto it = texts_.find(key);
    if (it != texts_.end()) return it->second;
    if (reportedMissing_.insert(key).second) {
        if (current_.empty()) {
            Log::Error("No text for \"{0}\": no language is loaded", key);
        } else {
            Log::Error("No text for \"{0}\" in language {1}", key, current_);
        }
    }
    return key;
}
