#include "engine/i18n/LocalizedText.h"

LocalizedText::LocalizedText(Localization& localization, std::string key, Setter setter)
    : localization_(localization), key_(std::move(key)), setter_(std::move(setter)) {
    languageChanged_ =
        localization_.OnLanguageChanged().Subscribe([this](Localization&) { Refresh(); });
    // Before the first switch every key would be missing; wait for the language instead.
    if (!localization_.CurrentLanguage().empty()) Refresh();
}

void LocalizedText::SetKey(std::string key) {
    key_ = std::move(key);
    if (!localization_.CurrentLanguage().empty()) Refresh();
}

void LocalizedText::Refresh() {
    text_ = localization_.GetText(key_);
    if (setter_) setter_(text_);
}
