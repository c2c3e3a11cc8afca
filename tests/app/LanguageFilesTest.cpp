// The shipped language files against the game that reads them.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "app/KeyBoundTexts.h"
#include "screens/language/LanguagePanel.h"
#include "play/GameSceneFixture.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSource = KINGSWAY_SOURCE_DIR;

std::map<std::string, std::string> Texts(const std::string& code) {
    std::ifstream in(kSource / "assets" / "lang" / (code + ".json"));
    std::map<std::string, std::string> out;
    const nlohmann::json doc = nlohmann::json::parse(in);
    for (const auto& [key, value] : doc.items())
        out[key] = value.is_string() ? value.get<std::string>() : std::string();
    return out;
}

// Keys the code names by a literal: looked up (GetText("..."), Localize("..."),
// SetKey("...")) or given to a key field (levelTxtKey = "...", bannerKeys = {"...", ...}).
std::set<std::string> KeysNamedInTheSources() {
    const std::regex lookup(R"re((?:GetText|Localize|SetKey)\(\s*"([a-z][a-z0-9_.]*)")re");
    const std::regex field(R"re(\b\w*(?:[a-z]K|\bk)eys?\s*=\s*([^;]*);)re");
    const std::regex literal(R"re("([a-z][a-z0-9_.]*)")re");
    std::set<std::string> keys;
    for (const auto& entry : fs::recursive_directory_iterator(kSource / "src")) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        for (std::sregex_iterator it(s.begin(), s.end(), lookup), end; it != end; ++it)
            keys.insert((*it)[1]);
        for (std::sregex_iterator it(s.begin(), s.end(), field), end; it != end; ++it) {
            const std::string value = (*it)[1];
            for (std::sregex_iterator l(value.begin(), value.end(), literal); l != end; ++l)
                keys.insert((*l)[1]);
        }
    }
    return keys;
}

class LanguageFilesTest : public GameSceneFixture {};

// A key is used when a key-bound label of the built game holds it (every screen and panel
// is built up front), or when the code names it by a literal. A key the game shows must be
// in every file; a key nothing uses must be in none.
TEST_F(LanguageFilesTest, EveryFileHoldsExactlyTheKeysTheGameUses) {
    Build(R"({"levels": [{"id": 1, "board": "krt\naaa"}]})");
    std::set<std::string> used = KeysNamedInTheSources();
    for (const auto& e : KeyBoundTexts::All(scene())) used.insert(e.key);
    // A text that names the gesture may have its mouse wording beside it, shown in its place.
    std::set<std::string> mouseWording;
    for (const std::string& key : used) mouseWording.insert(key + "_click");
    ASSERT_TRUE(used.contains("level_label") && used.contains("hud_undo") &&
                used.contains("language_pt_br"));

    for (const char* code : kLanguageCodes) {
        SCOPED_TRACE(code);
        std::set<std::string> keys;
        for (const auto& [key, text] : Texts(code)) keys.insert(key);
        for (const std::string& key : used) EXPECT_TRUE(keys.contains(key)) << "missing " << key;
        for (const std::string& key : keys)
            EXPECT_TRUE(used.contains(key) || mouseWording.contains(key)) << "unused " << key;
    }
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

// Each text is written for its language: not empty, formats, and not English left over.
// Where a language really uses the English word, its key goes in `same` below.
TEST(LanguageFiles, EveryTextIsTranslatedAndFormats) {
    const std::map<std::string, std::set<std::string>> same = {
        {"de", {"level_label", "loading_caption", "features_version"}},  // "Level", "Version"
        {"fr", {"features_version"}},
    };
    const std::set<std::string> names = {"intro_title",    "language_en", "language_es",
                                         "language_pt_br", "language_de", "language_fr",
                                         "language_it"};
    const auto english = Texts("en");
    for (const char* code : kLanguageCodes) {
        SCOPED_TRACE(code);
        const auto texts = Texts(code);
        for (const auto& [key, text] : texts) {
            EXPECT_FALSE(text.empty()) << key;
            EXPECT_NO_THROW((void)fmt::format(fmt::runtime(text), 12, 7, 5, 3)) << key;
            const bool allowed =
                names.contains(key) || (same.contains(code) && same.at(code).contains(key));
            if (std::string(code) != "en" && !allowed && english.contains(key)) {
                EXPECT_NE(text, english.at(key)) << key << " is still in English";
            }
        }
        // The level label takes the number; the languages are named in their own tongue.
        EXPECT_NE(fmt::format(fmt::runtime(texts.at("level_label")), 12).find("12"),
                  std::string::npos);
        for (const std::string& key : names) EXPECT_EQ(texts.at(key), english.at(key)) << key;
    }
}

}  // namespace
