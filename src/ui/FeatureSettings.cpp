/*
 * Without a PrefsStore every switch reads as on and writes are dropped; stored values other than 1
 * read as off.
 */
#include "ui/FeatureSettings.h"

#include "engine/prefs/PrefsStore.h"

bool FeatureSettings::Get(const std::string& key) {
    return PrefsStore::Instance == nullptr || PrefsStore::Instance->GetInt(key, 1) == 1;
}

void FeatureSettings::Set(const std::string& key, bool on) {
    if (PrefsStore::Instance != nullptr) PrefsStore::Instance->SetInt(key, on ? 1 : 0);
}
