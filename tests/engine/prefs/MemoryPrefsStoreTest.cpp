/*
 * Checks the in-memory preference store from two sides: what a typed read returns after a write of
 * the same or another type, and what listeners hear of each write. Values are read from the store
 * itself, while the notices come through the static PrefsStore::OnWrite, so a subscriber never
 * names the store it listens to.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/MemoryPrefsStore.h"

namespace {

TEST(PrefsMemory, AKeyHoldsOneTypeAndOtherTypesReadAsFallback) {
    MemoryPrefsStore store;
    EXPECT_FALSE(store.HasKey("UserLevel"));
    EXPECT_EQ(store.GetInt("UserLevel", 1), 1);

    store.SetInt("UserLevel", 4);
    EXPECT_TRUE(store.HasKey("UserLevel"));
    EXPECT_EQ(store.GetInt("UserLevel", 1), 4);
    // The fallback 7.5 differs from the stored 4, so a store that converted the int to 4.0 would
    // fail here.
    EXPECT_EQ(store.GetFloat("UserLevel", 7.5f), 7.5f);
    EXPECT_EQ(store.GetString("UserLevel", "none"), "none");

    // A write of another type replaces the value rather than adding a second one.
    store.SetString("UserLevel", "4");
    EXPECT_EQ(store.GetInt("UserLevel", 1), 1);
    EXPECT_EQ(store.GetString("UserLevel"), "4");
    EXPECT_EQ(store.Values().size(), 1u);
}

TEST(PrefsMemory, EveryWriteIsAnnouncedInItsTextForm) {
    MemoryPrefsStore store;
    std::vector<std::pair<std::string, std::string>> writes;
    auto sub = PrefsStore::OnWrite().Subscribe(
        [&](const std::string& key, const std::string& value) { writes.emplace_back(key, value); });

    store.SetInt("UserLevel", 12);
    store.SetInt("UserLevel", 12);  // unchanged, still a write
    store.SetInt("SettingsMusic", -3);
    store.SetFloat("SettingsMusicVolume", 0.3f);
    store.SetFloat("SettingsEffectsVolume", 1.0f);
    store.SetString("Language", "pt-BR");
    store.SetString("IDFA", "");

    using W = std::pair<std::string, std::string>;
    // The list is compared whole, so order and repeats count, and floats must come in their short
    // form: 0.3 and 1, not 0.300000 or 1.0.
    EXPECT_EQ(writes, (std::vector<W>{{"UserLevel", "12"},
                                      {"UserLevel", "12"},
                                      {"SettingsMusic", "-3"},
                                      {"SettingsMusicVolume", "0.3"},
                                      {"SettingsEffectsVolume", "1"},
                                      {"Language", "pt-BR"},
                                      {"IDFA", ""}}));
}

}  // namespace
