#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/core/Event.h"

// The game's texts by key in the active language, read from <folder>/<code>.json (one flat
// JSON object, key -> text). A language that cannot be loaded leaves the previous one
// active. The app creates the one instance and sets Instance; it must outlive every
// LocalizedText bound to it.
class Localization {
public:
    explicit Localization(std::filesystem::path folder);
    Localization(const Localization&) = delete;
    Localization& operator=(const Localization&) = delete;

    // The active language's code as the game records it before every switch ("en" at
    // first); the screens read it to pick font sizes.
    const std::string& GetDefaultLanguage() const { return defaultLanguage_; }
    void SetDefaultLanguage(std::string code) { defaultLanguage_ = std::move(code); }

    // Loads the language's file and makes it active, then raises OnLanguageChanged once
    // (also when it was active already). When the file is missing or broken: one error
    // line naming the file and why, the previous language stays, no event, false.
    bool SwitchLanguage(const std::string& code);
    // The code whose texts are loaded; empty before the first successful switch.
    const std::string& CurrentLanguage() const { return current_; }

    // The key's text in the active language. A missing key answers with the key itself
    // and logs one error line the first time it is asked for in that language.
    std::string GetText(const std::string& key) const;
    // Whether the active language has a text for the key (asks without logging).
    bool HasText(const std::string& key) const { return texts_.contains(key); }

    // Raised after every successful switch, with this service.
    Event<Localization&>& OnLanguageChanged() { return languageChanged_; }

    static inline Localization* Instance = nullptr;

private:
    std::filesystem::path folder_;
    std::string defaultLanguage_ = "en";
    std::string current_;
    std::unordered_map<std::string, std::string> texts_;
    mutable std::set<std::string> reportedMissing_;
    Event<Localization&> languageChanged_;
};
