#pragma once

#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/i18n/Localization.h"

// A text bound to a localization key: it takes the key's text when created (once a
// language is loaded) and again after every language change, and hands each new text to
// its setter (a label's text, typically). Create it on the label's first frame. It is
// neither copied nor moved, because the language event holds on to it.
class LocalizedText {
public:
    using Setter = std::function<void(const std::string&)>;

    LocalizedText(Localization& localization, std::string key, Setter setter = nullptr);
    LocalizedText(const LocalizedText&) = delete;
    LocalizedText& operator=(const LocalizedText&) = delete;

    // Binds another key, shown at once when a language is loaded.
    void SetKey(std::string key);
    const std::string& Key() const { return key_; }
    // The text last shown; empty until a language is loaded.
    const std::string& Text() const { return text_; }

private:
    void Refresh();

    Localization& localization_;
    std::string key_;
    Setter setter_;
    std::string text_;
    Subscription languageChanged_;
};
