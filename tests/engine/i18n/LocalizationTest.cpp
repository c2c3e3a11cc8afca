/*
 * Runs Localization on real JSON language files in a temporary folder. The fixture writes an
 * English and a German file, and the tests switch between them, look up keys and watch the change
 * event, the log and the LocalizedText labels bound to a key. Failed switches matter as much as
 * good ones: they must leave the active language, its texts and its listeners untouched.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/i18n/Localization.h"
#include "engine/i18n/LocalizedText.h"
#include "engine/prefs/TempFolder.h"

namespace fs = std::filesystem;

namespace {

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Several tests provoke errors on purpose; this keeps them off the console until TearDown
        // turns it back on.
        Log::SetConsoleEnabled(false);
        fs::create_directory(Lang());
        TempFolder::WriteFile(Lang() / "en.json",
                              R"({"level_label": "Level {0}", "hud_undo": "Undo"})");
        TempFolder::WriteFile(Lang() / "de.json",
                              R"({"level_label": "Level {0}", "hud_undo": "Rückgängig"})");
    }
    void TearDown() override { Log::SetConsoleEnabled(true); }

    fs::path Lang() const { return dir.Path() / "lang"; }

    TempFolder dir;
    // Declared after dir, so it is destroyed before the folder it was opened on.
    std::unique_ptr<Localization> loc;
    // Builds the object at the first call, which comes after SetUp has written the files. Later
    // calls return the same instance, so subscriptions and the active language last for the whole
    // test.
    Localization& L() {
        if (!loc) loc = std::make_unique<Localization>(Lang());
        return *loc;
    }
};

TEST_F(LocalizationTest, ASwitchChangesEveryLookupAndRaisesTheEventOnce) {
    int raised = 0;
    Localization* argument = nullptr;
    auto sub = L().OnLanguageChanged().Subscribe([&](Localization& l) {
        ++raised;
        argument = &l;
        // Looks up a text inside the handler: by the time the event is raised, both the language
        // code and the texts must already be the new ones.
        EXPECT_EQ(l.GetText("hud_undo"), l.CurrentLanguage() == "de" ? "Rückgängig" : "Undo");
    });

    EXPECT_TRUE(L().SwitchLanguage("en"));
    EXPECT_EQ(L().GetText("hud_undo"), "Undo");
    EXPECT_TRUE(L().SwitchLanguage("de"));
    EXPECT_EQ(L().GetText("hud_undo"), "Rückgängig");
    EXPECT_EQ(L().CurrentLanguage(), "de");
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(argument, &L());

    // The active language again still reloads and tells everyone.
    EXPECT_TRUE(L().SwitchLanguage("de"));
    EXPECT_EQ(raised, 3);
}

TEST_F(LocalizationTest, ADefaultLanguageIsOnlyWhatTheGameRecords) {
    EXPECT_EQ(L().GetDefaultLanguage(), "en");
    L().SetDefaultLanguage("fr");  // no fr.json here: recording it loads nothing
    EXPECT_EQ(L().GetDefaultLanguage(), "fr");
    // Still empty, because neither reading nor recording the default switches to it.
    EXPECT_EQ(L().CurrentLanguage(), "");
}

TEST_F(LocalizationTest, ABadLanguageKeepsThePreviousOneWithOneErrorAndNoEvent) {
    // A valid file one level above the language folder. The code "../outside" would reach it if it
    // were simply joined to the path, and "escaped" would then show up as the text.
    TempFolder::WriteFile(dir.Path() / "outside.json", R"({"hud_undo": "escaped"})");
    struct Case {
        std::string code;
        // An empty string is a case of its own: the file exists but holds nothing.
        std::optional<std::string> content;  // none: no file at all
        std::string errorMentions;
    };
    // In order: no file, an empty file, a trailing comma, an array at the top level, a value that
    // is not a string, and two codes that are refused as codes.
    const std::vector<Case> cases = {
        {"fr", std::nullopt, "fr.json"},
        {"es", "", "es.json"},
        {"it", R"({"hud_undo": "Annulla",})", "it.json"},
        {"pt-BR", R"(["Annulla"])", "pt-BR.json"},
        {"nl", R"({"hud_undo": 3})", "hud_undo"},
        {"../outside", std::nullopt, "../outside"},
        {"", std::nullopt, "not a valid language code"},
    };
    // Gives the failing switches a working language to fall back on.
    ASSERT_TRUE(L().SwitchLanguage("de"));
    int raised = 0;
    auto sub = L().OnLanguageChanged().Subscribe([&](Localization&) { ++raised; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        if (c.content) TempFolder::WriteFile(Lang() / (c.code + ".json"), *c.content);
        // A fresh capture for each case, so the single error counted below belongs to this code
        // alone.
        LogCapture log;
        EXPECT_FALSE(L().SwitchLanguage(c.code));
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find(c.errorMentions), std::string::npos) << log.Errors()[0];
        EXPECT_EQ(L().CurrentLanguage(), "de");
        EXPECT_EQ(L().GetText("hud_undo"), "Rückgängig");
    }
    EXPECT_EQ(raised, 0);
}

TEST_F(LocalizationTest, AMissingKeyShowsTheKeyAndIsReportedOncePerLanguage) {
    LogCapture log;
    EXPECT_EQ(L().GetText("hud_redo"), "hud_redo");  // before any language
    ASSERT_TRUE(L().SwitchLanguage("en"));
    EXPECT_EQ(L().GetText("hud_redo"), "hud_redo");
    EXPECT_EQ(L().GetText("hud_redo"), "hud_redo");
    ASSERT_TRUE(L().SwitchLanguage("de"));
    EXPECT_EQ(L().GetText("hud_redo"), "hud_redo");
    // One report before any language, one for "en", whose second lookup stays quiet, and one for
    // "de". The last entry is therefore the German one.
    ASSERT_EQ(log.Errors().size(), 3u);
    EXPECT_NE(log.Errors()[2].find("hud_redo"), std::string::npos);
    EXPECT_NE(log.Errors()[2].find("de"), std::string::npos);
}

TEST_F(LocalizationTest, ALocalizedTextFollowsEverySuccessfulSwitch) {
    std::vector<std::string> shown;
    LocalizedText label(L(), "hud_undo", [&](const std::string& t) { shown.push_back(t); });
    EXPECT_EQ(label.Text(), "");  // nothing loaded yet, so nothing to show

    L().SwitchLanguage("en");
    L().SwitchLanguage("xx");  // fails: the label keeps its text
    L().SwitchLanguage("de");
    // Two entries for three switches: the failed one does not call the setter.
    EXPECT_EQ(shown, (std::vector<std::string>{"Undo", "Rückgängig"}));
    EXPECT_EQ(label.Text(), "Rückgängig");

    label.SetKey("level_label");
    // The placeholder stays in the text as it was loaded.
    EXPECT_EQ(label.Text(), "Level {0}");

    // Created after a language is active: shows its text at once.
    LocalizedText late(L(), "hud_undo");
    EXPECT_EQ(late.Text(), "Rückgängig");

    // A destroyed label is never called again.
    auto gone = std::make_unique<LocalizedText>(L(), "hud_undo",
                                                [&](const std::string& t) { shown.push_back(t); });
    gone.reset();
    shown.clear();
    L().SwitchLanguage("en");
    // The single entry comes from label, which is told again although its text is the same in both
    // languages. late has no setter, and gone no longer exists.
    EXPECT_EQ(shown, (std::vector<std::string>{"Level {0}"}));
}

}  // namespace
