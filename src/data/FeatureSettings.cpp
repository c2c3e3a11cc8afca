/*
 * Reads and writes on/off switches through the shared preferences store; without a store, reads
 * give the default and writes are dropped.
 */
#include "data/FeatureSettings.h"

#include "engine/prefs/PrefsStore.h"

bool FeatureSettings::Get(const std::string& key) {
    const int fallback = key == KEY_HELP ? 0 : 1;
    if (PrefsStore::Instance == nullptr) return fallback == 1;
    // A stored int other than 1, such as 2, reads as off.
    return PrefsStore::Instance->GetInt(key, fallback) == 1;
}

void FeatureSettings::Set(const std::string& key, bool on) {
    if (PrefsStore::Instance != nullptr) PrefsStore::Instance->SetInt(key, on ? 1 : 0);
}
