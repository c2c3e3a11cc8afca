/*
 * Tests the data holder that answers for settings, progress, levels, piece styles and sounds.
 * Settings and progress pass through PrefsStore::Instance, which the fixture swaps for one in
 * memory, while levels come from a catalogue parsed out of levelFile. The two meet in the current
 * level, which is limited by the size of the catalogue. Most tests use a DataManager that belongs
 * to no scene and load it by hand; the last ones put it in a scene to check how it registers
 * itself and what happens when loading fails.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

#include "data/DataManager.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace {

using ::testing::HasSubstr;

// The ids are out of order on purpose: a lookup by position instead of by id would return the
// wrong board.
const std::string kThreeLevels = R"({"levels": [
    {"id": 3, "board": "kat"}, {"id": 1, "board": "kt"}, {"id": 2, "board": "k\nt"}]})";

class DataManagerTest : public ::testing::Test {
protected:
    // The memory store goes in before the data is used, so the tests neither see nor change the
    // settings stored on the machine. This DataManager is a plain member that no scene wakes, so
    // its levels and languages are filled in here.
    DataManagerTest() {
        saved_ = PrefsStore::Instance;
        PrefsStore::Instance = &prefs;
        data.levelFile = {"levels.json", kThreeLevels};
        data.LoadLevels();
        data.languages = DataManager::LanguageTable();
    }
    // The store dies with the fixture, so the global pointer must go back to the old one first.
    ~DataManagerTest() override { PrefsStore::Instance = saved_; }

    MemoryPrefsStore prefs;
    DataManager data;

private:
    PrefsStore* saved_ = nullptr;
};

// With nothing stored, each getter falls back to its default, and the language is worked out from
// the system's.
TEST_F(DataManagerTest, FreshInstallDefaults) {
    data.systemLanguage = "German";
    EXPECT_TRUE(data.Fullscreen());
    EXPECT_TRUE(data.MusicOn());
    EXPECT_TRUE(data.EffectsOn());
    EXPECT_TRUE(data.GridEnabled());
    EXPECT_EQ(data.MusicVolume(), 1.0f);
    EXPECT_EQ(data.EffectsVolume(), 1.0f);
    EXPECT_EQ(data.CurrentLevel(), 1);
    EXPECT_EQ(data.Language(), "de");
    EXPECT_TRUE(prefs.Values().empty());  // reading writes nothing
}

TEST_F(DataManagerTest, BooleanSettingsAreTrueOnlyForAStoredOne) {
    // Pairs a preference key with its getter and setter, so a setter that writes to the wrong key
    // is caught.
    struct Setting {
        std::string key;
        bool (DataManager::*get)() const;
        void (DataManager::*set)(bool);
    };
    const Setting settings[] = {
        {"SettingsFullscreen", &DataManager::Fullscreen, &DataManager::SetFullscreen},
        {"SettingsMusic", &DataManager::MusicOn, &DataManager::SetMusicOn},
        {"SettingsEffects", &DataManager::EffectsOn, &DataManager::SetEffectsOn},
        {"SettingsGrid", &DataManager::GridEnabled, &DataManager::SetGridEnabled},
    };
    for (const auto& s : settings) {
        SCOPED_TRACE(s.key);
        // Just a stored 1 reads as true; 2 and -1 count as false, unlike the usual rule that
        // anything but zero is true.
        for (const auto& [stored, reads] :
             std::vector<std::pair<int, bool>>{{1, true}, {0, false}, {2, false}, {-1, false}}) {
            prefs.SetInt(s.key, stored);
            EXPECT_EQ((data.*s.get)(), reads) << stored;
        }
        (data.*s.set)(true);
        // The fallback of -9 is a value no setter writes, so a missing key cannot pass for a
        // stored 0 or 1.
        EXPECT_EQ(prefs.GetInt(s.key, -9), 1);
        (data.*s.set)(false);
        EXPECT_EQ(prefs.GetInt(s.key, -9), 0);
    }
}

// Volumes are not limited to 1: 1.5 is stored and read back as it is.
TEST_F(DataManagerTest, VolumesAreStoredUnchanged) {
    data.SetMusicVolume(1.5f);
    data.SetEffectsVolume(0.25f);
    EXPECT_EQ(data.MusicVolume(), 1.5f);
    EXPECT_EQ(data.EffectsVolume(), 0.25f);
    EXPECT_EQ(prefs.GetFloat("SettingsMusicVolume", 0), 1.5f);
    EXPECT_EQ(prefs.GetFloat("SettingsEffectsVolume", 0), 0.25f);
}

// Both full names and short codes are understood, and a region is dropped, so "de_DE" gives "de".
// The code "FR" works in capitals, but the name "german" in small letters is not recognised and
// falls back to English.
TEST_F(DataManagerTest, SystemLanguageNamesAndCodesMapToTheSixCodes) {
    const std::pair<std::string, std::string> cases[] = {
        {"English", "en"},
        {"en", "en"},
        {"Spanish", "es"},
        {"es", "es"},
        {"Portuguese", "pt-BR"},
        {"pt", "pt-BR"},
        {"pt-BR", "pt-BR"},
        {"German", "de"},
        {"de", "de"},
        {"de_DE", "de"},
        {"French", "fr"},
        {"FR", "fr"},
        {"Italian", "it"},
        {"it", "it"},
        // Languages the game has no translation for start in English.
        {"Japanese", "en"},
        {"ja", "en"},
        {"", "en"},
        {"german", "en"},
    };
    for (const auto& [system, code] : cases) {
        data.systemLanguage = system;
        // Reading the language does not store it, so each new system language takes effect on the
        // next call.
        EXPECT_EQ(data.Language(), code) << system;
    }
}

TEST_F(DataManagerTest, StoredLanguageWinsAndIsNotChecked) {
    data.systemLanguage = "German";
    for (const std::string code : {"fr", "xx-YY"}) {
        data.SetLanguage(code);
        EXPECT_EQ(prefs.GetString("Language", ""), code);
        EXPECT_EQ(data.Language(), code);
    }
}

// The limits are 1 and the number of levels, and they are applied before storing: with three
// levels, 8 is stored as 3 and -4 as 1.
TEST_F(DataManagerTest, CurrentLevelIsClampedToTheCatalogue) {
    const std::pair<int, int> writes[] = {{2, 2}, {3, 3}, {8, 3}, {0, 1}, {-4, 1}, {1, 1}};
    for (const auto& [written, stored] : writes) {
        data.SetCurrentLevel(written);
        EXPECT_EQ(prefs.GetInt("UserLevel", -9), stored) << written;
        EXPECT_EQ(data.CurrentLevel(), stored) << written;
    }
}

// The same limits apply again on reading, because a stored value may not have passed through
// SetCurrentLevel: 40 reads as 3.
TEST_F(DataManagerTest, StoredProgressPastTheCatalogueReadsAsTheLastLevel) {
    // e.g. a level file with fewer levels than the one the progress was made with
    prefs.SetInt("UserLevel", 40);
    EXPECT_EQ(data.CurrentLevel(), 3);
    prefs.SetInt("UserLevel", -2);
    EXPECT_EQ(data.CurrentLevel(), 1);
    EXPECT_EQ(prefs.GetInt("UserLevel", 0), -2);  // reading does not repair it
}

TEST_F(DataManagerTest, AnEmptyLevelListIsRefusedAtLoad) {
    try {
        data.SetLevelFile({"levels.json", R"({"levels": []})"});
        // Reached just when nothing was thrown; without it, a load that wrongly succeeds would
        // pass the test.
        ADD_FAILURE() << "loaded";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "levels.json: field \"levels\" is empty: there is no level to play");
    }
    // The three levels loaded by the fixture survive the refused file.
    EXPECT_EQ(data.MaxLevel(), 3);
}

// With no levels the upper limit is 0, below the lower limit of 1. The lower one must win, so
// writing 5 stores 1.
TEST_F(DataManagerTest, EmptyCatalogueHasNoLevelsAndProgressStaysAtOne) {
    // No file loads into this any more; the progress must still not follow it below 1.
    data.levelCollection = std::make_unique<LevelCollection>();
    EXPECT_EQ(data.MaxLevel(), 0);
    EXPECT_THROW(data.GetLevel(1), std::runtime_error);
    data.SetCurrentLevel(5);
    EXPECT_EQ(prefs.GetInt("UserLevel", -9), 1);
}

TEST_F(DataManagerTest, GetLevelFindsIdsInAnyOrderAndThrowsWhenMissing) {
    EXPECT_EQ(data.MaxLevel(), 3);
    EXPECT_EQ(data.GetLevel(1).board, "kt");
    EXPECT_EQ(data.GetLevel(2).board, "k\nt");
    EXPECT_EQ(data.GetLevel(3).board, "kat");
    for (int missing : {0, 4, -1}) {
        try {
            data.GetLevel(missing);
            ADD_FAILURE() << missing;
        } catch (const std::runtime_error& e) {
            // The error names the level file, so whoever reads it knows where the id is missing.
            EXPECT_THAT(e.what(), HasSubstr("levels.json")) << missing;
        }
    }
}

// Ids 1 and 7 give 2, not 7.
TEST_F(DataManagerTest, MaxLevelIsACountNotTheLargestId) {
    // A file with these ids is refused at load; the count is still a count.
    auto levels = std::make_unique<LevelCollection>();
    levels->levels.push_back({1, "kt", {}});
    levels->levels.push_back({7, "kt", {}});
    data.levelCollection = std::move(levels);
    EXPECT_EQ(data.MaxLevel(), 2);
}

TEST_F(DataManagerTest, FailedLoadKeepsThePreviousCatalogue) {
    // Kept to compare addresses later: an equal pointer shows that the old catalogue was left in
    // place, not rebuilt with the same contents.
    const LevelModel* level = &data.GetLevel(1);
    auto bad =
        TextAsset::FromFile(KINGSWAY_SOURCE_DIR "/assets/levels_test/bad_direction_case.json");
    try {
        data.SetLevelFile(bad);
        ADD_FAILURE() << "loaded";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr(R"(bad_direction_case.json: level 1: field "direction")"));
    }
    EXPECT_EQ(data.MaxLevel(), 3);
    EXPECT_EQ(&data.GetLevel(1), level);
}

// The broken JSON makes the load throw before a catalogue is set. SetCurrentLevel throws as well,
// since it needs the level count for its upper limit, but CurrentLevel still answers 1.
TEST_F(DataManagerTest, WithoutACatalogueEveryLevelQueryFails) {
    DataManager fresh;
    fresh.levelFile = {"levels.json", "{"};
    EXPECT_THROW(fresh.LoadLevels(), std::runtime_error);
    EXPECT_EQ(fresh.levelCollection, nullptr);
    EXPECT_THROW(fresh.MaxLevel(), std::runtime_error);
    EXPECT_THROW(fresh.GetLevel(1), std::runtime_error);
    EXPECT_THROW(fresh.SetCurrentLevel(1), std::runtime_error);
    EXPECT_EQ(fresh.CurrentLevel(), 1);
}

// Codes are compared whole and with case, so "K" and "k " find nothing, and a miss gives null
// instead of throwing. The result points into pieceStyles itself, so it must not be kept while
// that list is being changed.
TEST_F(DataManagerTest, GetPieceStyleMatchesTheCodeExactly) {
    data.pieceStyles = {{"King", "k", "♔", "king3d", "", "kingIcon"},
                        {"Other king", "k", "K", "", "", ""},
                        {"Rook", "r", "♖", "rook3d", "", "rookIcon"}};
    ASSERT_NE(data.GetPieceStyle("k"), nullptr);
    EXPECT_EQ(data.GetPieceStyle("k"), &data.pieceStyles[0]);  // the first of two
    EXPECT_EQ(data.GetPieceStyle("r")->movableIcon, "rookIcon");
    for (const std::string code : {"K", "R", "q", "", "k "})
        EXPECT_EQ(data.GetPieceStyle(code), nullptr) << code;
}

// Unlike piece styles, a missing sound type throws. When a type is listed twice the first entry
// wins, so "later.wav" is never returned.
TEST_F(DataManagerTest, GetAudioTakesTheFirstEntryAndThrowsForAMissingType) {
    data.sounds = {{AudioTypes::SFX_PieceMove, "move.wav", {"move2.wav", "move3.wav"}},
                   {AudioTypes::SFX_PieceMove, "later.wav", {}},
                   {AudioTypes::BGM_Theme, "theme.ogg", {}}};
    EXPECT_EQ(data.GetAudio(AudioTypes::SFX_PieceMove), "move.wav");
    EXPECT_EQ(data.GetAudio(AudioTypes::BGM_Theme), "theme.ogg");
    // Equal addresses show that the variants come back by reference, not as a copy.
    EXPECT_EQ(&data.GetAudioVariants(AudioTypes::SFX_PieceMove), &data.sounds[0].variants);
    EXPECT_THROW(data.GetAudio(AudioTypes::SFX_Flip), std::runtime_error);
    EXPECT_THROW(data.GetAudioVariants(AudioTypes::None), std::runtime_error);
}

// The scene is destroyed before the base fixture restores the old store, so its objects go away
// while the memory store is still in place.
class DataManagerSceneTest : public DataManagerTest {
protected:
    DataManager* Create(SceneObject& parent, const std::string& text) {
        DataManager* created = nullptr;
        scene.Build([&] {
            created = parent.CreateChild("Data").AddComponent<DataManager>();
            // Set inside the Build call, because the component loads its levels on waking and
            // needs the text by then.
            created->levelFile = {"levels.json", text};
        });
        return created;
    }
    Scene scene;
};

// The first one to wake becomes Instance and leaves its parent. A later one marks its own object
// destroyed and must not disturb the first, neither at once nor when the frame ends.
TEST_F(DataManagerSceneTest, RegistersOnWakingAndADuplicateDestroysItself) {
    SceneObject& holder = scene.CreateObject("Holder");
    DataManager* first = Create(holder, kThreeLevels);
    ASSERT_EQ(DataManager::Instance, first);
    EXPECT_EQ(first->gameObject().Parent(), nullptr);  // a top-level object now
    EXPECT_EQ(first->MaxLevel(), 3);
    // Create sets no languages, so the table of six was filled in on waking.
    EXPECT_EQ(first->languages.size(), 6u);

    DataManager* second = Create(holder, kThreeLevels);
    EXPECT_EQ(DataManager::Instance, first);
    EXPECT_TRUE(second->gameObject().IsDestroyed());
    scene.Frame(1.0 / 60);
    EXPECT_EQ(DataManager::Instance, first);

    first->gameObject().Destroy();
    scene.Frame(1.0 / 60);
    // The pointer is cleared when the registered object goes, so it does not dangle and a new one
    // could take its place.
    EXPECT_EQ(DataManager::Instance, nullptr);
}

// Registration comes before loading, so the failed object is already Instance when the error
// leaves Build. Create never returns here, which is why the checks go through Instance; a non-null
// Instance therefore does not mean that levels are available.
TEST_F(DataManagerSceneTest, ABadLevelFileFailsTheWaking) {
    SceneObject& holder = scene.CreateObject("Holder");
    EXPECT_THROW(Create(holder, R"({"levels": "none"})"), std::runtime_error);
    ASSERT_NE(DataManager::Instance, nullptr);
    EXPECT_EQ(DataManager::Instance->levelCollection, nullptr);
    EXPECT_THROW(DataManager::Instance->GetLevel(1), std::runtime_error);
}

}  // namespace
