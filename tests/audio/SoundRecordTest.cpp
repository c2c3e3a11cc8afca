/*
 * Pins how sound records are read from JSON and how their enums convert to and from text. Parsing
 * goes through the library's get<Sound>, which accepts an enum as a name or a number, fills in
 * defaults for omitted fields and throws on anything it does not accept. The error texts are
 * tested as well, since they tell whoever edits the data which record and field to correct.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "audio/AudioTypes.h"
#include "audio/Sound.h"
#include "audio/SoundType.h"

namespace {

using nlohmann::json;

TEST(SoundNames, EveryAudioTypeHasItsValueAndName) {
    // Records may store these numbers directly, as the one with audioType 19 below does, so
    // renumbering a type would change the meaning of existing data.
    const std::pair<int, const char*> table[] = {
        {0, "None"},
        {1, "BGM_Theme"},
        {10, "SFX_MenuClick"},
        {11, "SFX_PiecePick"},
        {12, "SFX_PieceMove"},
        {13, "SFX_LevelComplete"},
        {14, "SFX_Spin"},
        {15, "SFX_Flip"},
        {16, "SFX_TriggerPress"},
        {17, "SFX_TriggerMove"},
        {19, "SFX_PieceRelease"},
        {20, "SFX_KingMovement"},
    };
    for (auto [value, name] : table) {
        EXPECT_EQ(ToText(static_cast<AudioTypes>(value)), name);
        EXPECT_EQ(AudioTypesFromText(name), static_cast<AudioTypes>(value)) << name;
    }
    // 18 is a gap in the table. Converting it to text falls back to the digits, while reading it
    // from a record is an error.
    EXPECT_EQ(ToText(static_cast<AudioTypes>(18)), "18");
    EXPECT_EQ(ToText(SoundType::BGM), "BGM");
    EXPECT_EQ(ToText(SoundType::SFX), "SFX");
    EXPECT_EQ(static_cast<int>(SoundType::BGM), 21);
    EXPECT_EQ(static_cast<int>(SoundType::SFX), 22);
    EXPECT_EQ(ToText(SoundType{}), "0");
}

TEST(SoundRecord, ReadsNamesOrNumbers) {
    const auto byName = json::parse(R"({"name": "Theme", "audioType": "BGM_Theme", "type": "BGM",
        "clip": "audio/bgm_theme.wav", "volume": 0.6, "pitch": 1.2, "loop": true})")
                            .get<Sound>();
    EXPECT_EQ(byName.name, "Theme");
    EXPECT_EQ(byName.audioType, AudioTypes::BGM_Theme);
    EXPECT_EQ(byName.type, SoundType::BGM);
    EXPECT_EQ(byName.clip, "audio/bgm_theme.wav");
    EXPECT_FLOAT_EQ(byName.volume, 0.6f);
    EXPECT_FLOAT_EQ(byName.pitch, 1.2f);
    EXPECT_TRUE(byName.loop);
    // The source is not part of the data; the sound manager fills it in when it wakes.
    EXPECT_EQ(byName.source, nullptr);

    const auto byNumber = json::parse(R"({"audioType": 19, "type": 22})").get<Sound>();
    EXPECT_EQ(byNumber.audioType, AudioTypes::SFX_PieceRelease);
    EXPECT_EQ(byNumber.type, SoundType::SFX);
}

TEST(SoundRecord, LeftOutFieldsTakeTheirDefaults) {
    const auto sound = json::parse("{}").get<Sound>();
    EXPECT_EQ(sound.name, "");
    EXPECT_EQ(sound.audioType, AudioTypes::None);
    // Zero is neither BGM nor SFX, so such a record is in no group.
    EXPECT_EQ(static_cast<int>(sound.type), 0);
    EXPECT_EQ(sound.clip, "");
    EXPECT_FLOAT_EQ(sound.volume, 1.0f);
    EXPECT_FLOAT_EQ(sound.pitch, 1.0f);
    EXPECT_FALSE(sound.loop);
}

TEST(SoundRecord, TheEdgesOfTheRangesAreAccepted) {
    // Both limits are inclusive. They match the range the headless device clamps to, but a record
    // outside it is refused, not clamped.
    const auto low = json::parse(R"({"volume": 0, "pitch": 0.1})").get<Sound>();
    EXPECT_FLOAT_EQ(low.volume, 0.0f);
    EXPECT_FLOAT_EQ(low.pitch, 0.1f);
    const auto high = json::parse(R"({"volume": 1, "pitch": 3})").get<Sound>();
    EXPECT_FLOAT_EQ(high.pitch, 3.0f);
}

TEST(SoundRecord, BadRecordsAreErrorsThatSayWhatIsWrong) {
    // Each text has one fault, paired with a part of the expected message. A record with a name is
    // quoted by it. A misspelt field is an error too, since otherwise its default would be used
    // unnoticed.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"name": "Pick", "audioType": "SFX_Pick"})",
         "Sound \"Pick\": Unknown AudioTypes name \"SFX_Pick\""},
        {R"({"audioType": 18})", "Unknown AudioTypes value 18"},
        {R"({"audioType": true})", "AudioTypes must be a number or a name"},
        {R"({"type": "Music"})", "Unknown SoundType name \"Music\""},
        {R"({"type": 23})", "Unknown SoundType value 23"},
        {R"({"name": "Theme", "volume": 1.5})", "Sound \"Theme\": volume 1.5 is outside 0 to 1"},
        {R"({"volume": -0.1})", "volume -0.1 is outside 0 to 1"},
        {R"({"pitch": 0.05})", "pitch 0.05 is outside 0.1 to 3"},
        {R"({"pitch": "high"})", "pitch must be a number"},
        {R"({"loop": 1})", "loop must be true or false"},
        {R"({"clip": 3})", "clip must be a string"},
        {R"({"name": "Move", "volumne": 0.5})", "Sound \"Move\": unknown field \"volumne\""},
        {R"([1, 2])", "A sound record must be an object"},
    };
    for (auto [text, expected] : cases) {
        SCOPED_TRACE(text);
        // Only std::runtime_error is caught. The JSON library's own exceptions do not derive from
        // it, so one that slipped through unconverted would fail the test.
        try {
            (void)json::parse(text).get<Sound>();
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
        }
    }
}

}  // namespace
