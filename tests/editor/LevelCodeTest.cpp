/*
 * Checks that a level survives being turned into a short text code and back, and that a bad code
 * gives one specific error and no level. The shipped levels serve as the good input; the bad codes
 * are mostly made by cutting, altering or extending a single good one.
 */
#include <gtest/gtest.h>

#include "editor/LevelCode.h"
#include "engine/core/TextAsset.h"
#include "level/FileUtils.h"
#include "level/LevelCollection.h"

namespace {

// Turns a level into a value that can be compared and printed when a test fails. The id is left
// out, and the enums are written as their numbers.
nlohmann::json ToJson(const LevelModel& level) {
    nlohmann::json movables = nlohmann::json::array();
    for (const auto& m : level.movables) {
        nlohmann::json blocks = nlohmann::json::array();
        for (const auto& b : m.blocks) {
            nlohmann::json tiles = nlohmann::json::array();
            for (Vec2 p : b.pieces) tiles.push_back({p.x, p.y});
            blocks.push_back({b.steps, static_cast<int>(b.direction), tiles});
        }
        movables.push_back({static_cast<int>(m.targetPiece), m.trigger.x, m.trigger.y, blocks});
    }
    return {level.board, movables};
}

}  // namespace

TEST(LevelCode, EveryShippedLevelComesBackEqual) {
    const auto levels = FileUtils::LoadJsonFile<LevelCollection>(
        TextAsset::FromFile(KINGSWAY_SOURCE_DIR "/assets/levels.json"));
    ASSERT_FALSE(levels.levels.empty());
    for (const LevelModel& level : levels.levels) {
        const std::string code = LevelCode::Encode(EditableLevel::FromLevel(level));
        EXPECT_LT(code.size(), 120u) << "level " << level.id;
        EXPECT_EQ(code.find_first_not_of(
                      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
                  std::string::npos);
        // Spaces and line breaks around a pasted code must not matter.
        const auto decoded = LevelCode::Decode("  " + code + "\n");
        ASSERT_EQ(decoded.error, LevelCode::Error::None) << "level " << level.id;
        // The decoded level is given its id here, by the caller.
        EXPECT_EQ(ToJson(decoded.level->ToLevel(level.id)), ToJson(level)) << "level " << level.id;
    }
}

TEST(LevelCode, EveryBadCodeIsOneClearError) {
    EditableLevel level(5, 3);
    level.SetPiece({0, 0}, 'k');
    level.SetGoal({4, 2});
    level.SetTrigger({1, 1}, PieceType::PieceList::Knight, MovableDirection::DownLeft, 2);
    level.ToggleBlockTile({1, 1}, 0, {3, 0});
    const std::string good = LevelCode::Encode(level);
    ASSERT_EQ(LevelCode::Decode(good).level, level);

    std::string flipped = good;
    // Swaps one character for a different one, whatever stood there. The length stays the same, so
    // this must count as damage and not as a cut.
    flipped[good.size() / 2] = flipped[good.size() / 2] == 'A' ? 'B' : 'A';
    // Version 2: the second byte's bits live in the second and third characters.
    std::string newer = good;
    // 'I' is 8, or 001000: its first four bits complete the second byte as 0000 0010. Nothing else
    // in the code is adjusted to match, so the version has to be judged before damage is.
    newer[2] = 'I';  // 'SwI...' -> 0x4B 0x02
    using E = LevelCode::Error;
    struct Case {
        std::string text;
        E error;
    };
    // A cut code is told apart from foreign text by how it begins: even "S" alone counts as cut.
    // "QUJD" uses allowed characters but decodes to "ABC", which starts with 0x41 and not 0x4B.
    const Case cases[] = {
        {"", E::Empty},
        {" \n\t", E::Empty},
        {good.substr(0, good.size() - 3), E::Truncated},
        {good.substr(0, good.size() - 1), E::Truncated},
        {good.substr(0, 5), E::Truncated},
        {"S", E::Truncated},
        {flipped, E::Damaged},
        {good + "AA", E::Damaged},
        {newer, E::Version},
        {"hello world", E::NotACode},
        {"https://example.org/?level=1", E::NotACode},
        {"QUJD", E::NotACode},
        {std::string(1 << 20, 'A'), E::TooLong},
    };
    for (const Case& c : cases) {
        const auto decoded = LevelCode::Decode(c.text);
        EXPECT_EQ(decoded.error, c.error) << c.text.substr(0, 40);
        EXPECT_FALSE(decoded.level.has_value());
        EXPECT_FALSE(LevelCode::TextKey(decoded.error).empty());
    }
}
