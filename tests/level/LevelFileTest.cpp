/*
 * Checks how level JSON becomes LevelCollection records and what those records answer afterwards.
 * The tests write JSON text in place, often through OneMovable, and hand it to Load, which runs
 * the generic file reader under a made-up file name. Accepted text is checked field by field on
 * the result, while refused text goes through ErrorOf, which turns the exception into a string to
 * compare. The later tests turn to the loaded objects themselves: lookup by id or by trigger
 * square, pointers that must survive appends, and the offset that a block's direction and steps
 * give.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/TextAsset.h"
#include "level/FileUtils.h"
#include "level/LevelCollection.h"
#include "rules/Match.h"

namespace {

using ::testing::HasSubstr;

// The name passed here is what the expected messages start with, so changing it breaks the
// "levels.json: ..." cases below. Bad text leaves as an exception.
LevelCollection Load(const std::string& text) {
    return FileUtils::LoadJsonFile<LevelCollection>(text, "levels.json");
}

// A file with one level whose single movable has the given fields (JSON fragments).
std::string OneMovable(const std::string& targetPiece, const std::string& direction,
                       const std::string& trigger = R"({"x": 2, "y": 3})") {
    // The arguments are pasted in as raw JSON, so a name must bring its own quotes: R"("Up")" is
    // the string "Up", while 0 is a number. The level id 3, the 2 steps and the piece at (0, 1)
    // are fixed, and other tests rely on them.
    return R"({"levels": [{"id": 3, "board": "kt", "movables": [{"targetPiece": )" + targetPiece +
           R"(, "trigger": )" + trigger + R"(, "blocks": [{"steps": 2, "direction": )" + direction +
           R"(, "pieces": [{"x": 0, "y": 1}]}]}]}]})";
}

// Gives the reader's message, or "(loaded)" when the text was accepted, so a case that should have
// failed shows up as a readable mismatch. An exception that is not a std::runtime_error passes
// through and fails the test, which also pins the type the reader throws.
std::string ErrorOf(const std::string& text) {
    try {
        Load(text);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(loaded)";
}

TEST(LevelFileTest, EmptyLevelsArrayLoadsAsNoLevels) {
    EXPECT_TRUE(Load(R"({"levels": []})").levels.empty());
}

// The key may be absent, null or an empty array, and the three must end up alike. The fragment
// starts with its own comma because it is spliced in right after the board field; the empty
// fragment leaves the key out.
TEST(LevelFileTest, MissingOrNullMovablesMeanNone) {
    for (const std::string movables : {"", R"(, "movables": null)", R"(, "movables": [])"}) {
        SCOPED_TRACE(movables);
        auto collection = Load(R"({"levels": [{"id": 1, "board": "kt")" + movables + "}]}");
        const LevelModel* level = collection.GetLevel(1);
        ASSERT_NE(level, nullptr);
        EXPECT_TRUE(level->movables.empty());
        // With no movables the lookup has to answer null rather than fail, since callers ask about
        // squares that hold no trigger.
        EXPECT_EQ(level->GetMovable({0, 0}), nullptr);
        EXPECT_EQ(level->GetMovable({1, 0}), nullptr);
    }
}

// Uses a value other than zero for the enums, the steps and the trigger, so a field that was
// skipped and left at a zero default would be noticed.
TEST(LevelFileTest, ReadsEveryFieldOfAMovable) {
    auto collection = Load(OneMovable(R"("Any")", R"("DownLeft")"));
    const MovableModel& movable = collection.levels.at(0).movables.at(0);
    EXPECT_EQ(movable.targetPiece, PieceType::PieceList::Any);
    EXPECT_EQ(movable.trigger, Vec2(2, 3));
    ASSERT_EQ(movable.blocks.size(), 1u);
    EXPECT_EQ(movable.blocks[0].steps, 2);
    EXPECT_EQ(movable.blocks[0].direction, MovableDirection::DownLeft);
    EXPECT_EQ(movable.blocks[0].pieces, std::vector<Vec2>{Vec2(0, 1)});
}

// A number and a name must give the same value: 3 and "Hook" both read as Hook. In a comma list
// the values are OR-ed, so "Left,Right" comes out as Right because Left adds no bit that Right
// lacks, and "Up,,DownLeft" stays DownLeft because Up is 0.
TEST(LevelFileTest, EnumsReadAsIntegersOrNames) {
    struct Case {
        std::string targetPiece, direction;
        PieceType::PieceList piece;
        MovableDirection dir;
    };
    const Case cases[] = {
        {"3", "0", PieceType::PieceList::Hook, MovableDirection::Up},
        {R"("Hook")", R"("Up")", PieceType::PieceList::Hook, MovableDirection::Up},
        {"6", "7", PieceType::PieceList::Any, MovableDirection::DownRight},
        {R"("King")", R"("UpRight")", PieceType::PieceList::King, MovableDirection::UpRight},
        // Comma lists are OR-ed; empty entries and spaces around names are skipped.
        {R"("Queen, Knight")", R"("Left,Right")", PieceType::PieceList::Hook,
         MovableDirection::Right},
        {R"(",Pawn,")", R"("Up,,DownLeft")", PieceType::PieceList::Pawn,
         MovableDirection::DownLeft},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.targetPiece + " " + c.direction);
        auto collection = Load(OneMovable(c.targetPiece, c.direction));
        const MovableModel& movable = collection.levels.at(0).movables.at(0);
        EXPECT_EQ(movable.targetPiece, c.piece);
        EXPECT_EQ(movable.blocks.at(0).direction, c.dir);
    }
}

// Writes each of the values 0 to 7 with ToText and reads the name back, so the names used for
// output and those the reader knows can't drift apart.
TEST(LevelFileTest, EveryDirectionNameReadsBackAsItsValue) {
    for (int v = 0; v < 8; ++v) {
        const auto direction = static_cast<MovableDirection>(v);
        auto collection = Load(OneMovable("0", "\"" + ToText(direction) + "\""));
        EXPECT_EQ(collection.levels.at(0).movables.at(0).blocks.at(0).direction, direction);
    }
}

// Pins both the refusals and their wording. A level is named by its id once that could be read,
// and by its index otherwise: a second level with id "2" as a string is reported as "level at
// index 1". Names are case-sensitive, 2.0 is no integer even though it is whole, and a list such
// as "King,Queen" fails when its OR is not a defined value.
TEST(LevelFileTest, BadContentFailsNamingFileLevelAndField) {
    struct Case {
        std::string text;
        std::string message;
    };
    // Valid values for the field that is not under test, so a case holds one fault and the message
    // can only be about that one.
    const std::string okPiece = "0", okDir = R"("Up")";
    const Case cases[] = {
        {OneMovable(okPiece, R"("upLeft")"),
         R"(levels.json: level 3: field "direction": unknown name "upLeft")"},
        {OneMovable(okPiece, R"("UP")"), R"(field "direction": unknown name "UP")"},
        {OneMovable(R"("hook")", okDir), R"(level 3: field "targetPiece": unknown name "hook")"},
        {OneMovable(okPiece, R"("")"), R"(field "direction": no name given)"},
        {OneMovable(okPiece, "8"), R"(field "direction": 8 is not a MovableDirection value)"},
        {OneMovable(okPiece, "-1"), R"(field "direction": -1 is not a MovableDirection)"},
        {OneMovable("7", okDir), R"(field "targetPiece": 7 is not a PieceType.PieceList)"},
        {OneMovable(R"("King,Queen")", okDir), R"(field "targetPiece": "King,Queen" is not a)"},
        {OneMovable("2.0", okDir), R"(field "targetPiece": expected an integer or a name)"},
        {OneMovable("true", okDir), R"(field "targetPiece": expected an integer or a name)"},
        {OneMovable("null", okDir), R"(field "targetPiece": expected an integer or a name)"},
        {OneMovable(okPiece, okDir, R"({"x": "2", "y": 3})"),
         R"(level 3: field "x": expected a number, got a string (at movables[0].trigger))"},
        {OneMovable(okPiece, okDir, R"({"x": 2})"), R"(field "y": missing)"},
        {R"({"levels": [{"id": 1, "board": "kt", "movables": "none"}]})",
         R"(levels.json: level 1: field "movables": expected an array, got a string)"},
        {R"({"levels": [{"id": 1, "board": "kt", "movables": [{"targetPiece": 0,
            "trigger": {"x": 0, "y": 0}, "blocks": "abc"}]}]})",
         R"(level 1: field "blocks": expected an array, got a string (at movables[0]))"},
        {R"({"levels": [{"id": 1, "board": "kt", "movables": [{"targetPiece": 0,
            "trigger": {"x": 0, "y": 0}, "blocks": [{"steps": 1, "direction": 0,
            "pieces": "0,0"}]}]}]})",
         R"(level 1: field "pieces": expected an array, got a string (at movables[0].blocks[0]))"},
        {R"({"levels": [{"id": 1, "board": ["kt"]}]})",
         R"(level 1: field "board": expected a string, got an array)"},
        {R"({"levels": [{"board": "kt"}]})", R"(level at index 0: field "id": missing)"},
        {R"({"levels": [{"id": 1, "board": "kt"}, {"id": "2", "board": "kt"}]})",
         R"(level at index 1: field "id": expected an integer, got a string)"},
        {R"({"levels": [{"id": 1.5, "board": "kt"}]})", R"(field "id": expected an integer)"},
        {R"({"levels": [{"id": 1, "board": "kt"}, 7]})", R"(level at index 1: expected an object)"},
        {R"({"levels": {"id": 1}})", R"(levels.json: field "levels": expected an array)"},
        {R"({"level": []})", R"(levels.json: field "levels": missing)"},
        {R"([])", R"(levels.json: expected an object holding "levels")"},
        {R"({"levels": [)", "levels.json: not valid JSON: "},
        {"", "levels.json: not valid JSON: "},
    };
    // The expected text needs to be just a part of the message, which lets a case leave out the
    // file name, or the JSON parser's own words after "not valid JSON: ".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_THAT(ErrorOf(c.text), HasSubstr(c.message));
    }
}

TEST(LevelFileTest, NotValidJsonSaysWhere) {
    EXPECT_THAT(ErrorOf("{\"levels\": [\n  {\"id\": 1,,}\n]}"), HasSubstr("line 2"));
}

// Whether a trigger is fired belongs to the match being played, not to the level. The file says
// "Active": true, yet a fresh Match has movable 0 switched off, and the unknown key does not make
// the load fail.
TEST(LevelFileTest, ActiveInTheFileHasNoEffect) {
    auto collection = Load(R"({"levels": [{"id": 1, "board": "kt", "movables": [{"targetPiece": 0,
        "trigger": {"x": 0, "y": 0}, "blocks": [], "Active": true}]}]})");
    EXPECT_FALSE(Match(collection.levels.at(0)).TriggerActive(0));
}

// The asset is named after the file without its folders. A path that does not exist throws instead
// of giving an empty asset, which would otherwise turn up later as a JSON error.
TEST(LevelFileTest, TextAssetLoadsAFileByName) {
    auto asset = TextAsset::FromFile(KINGSWAY_SOURCE_DIR "/assets/levels_test/unordered.json");
    EXPECT_EQ(asset.name, "unordered.json");
    EXPECT_EQ(FileUtils::LoadJsonFile<LevelCollection>(asset).levels.size(), 3u);
    EXPECT_THROW(TextAsset::FromFile(KINGSWAY_SOURCE_DIR "/assets/levels_test/none.json"),
                 std::runtime_error);
}

// The ids stand in the order 3, 1, 2, so a lookup that used the id as a position would return the
// wrong board. Ids 0 and 4 lie just outside the range and must give null.
TEST(LevelCatalogueTest, FindsRecordsByIdWhateverTheirOrder) {
    auto collection = Load(R"({"levels": [{"id": 3, "board": "c"}, {"id": 1, "board": "a"},
                                           {"id": 2, "board": "b"}]})");
    for (const auto& [id, board] :
         std::vector<std::pair<int, std::string>>{{1, "a"}, {2, "b"}, {3, "c"}}) {
        ASSERT_NE(collection.GetLevel(id), nullptr) << id;
        EXPECT_EQ(collection.GetLevel(id)->board, board);
    }
    EXPECT_EQ(collection.GetLevel(0), nullptr);
    EXPECT_EQ(collection.GetLevel(4), nullptr);
}

TEST(LevelCatalogueTest, DuplicateIdsFindTheFirstRecord) {
    auto collection = Load(R"({"levels": [{"id": 1, "board": "a"}, {"id": 1, "board": "b"}]})");
    EXPECT_EQ(collection.GetLevel(1)->board, "a");
}

// Takes pointers to a level and its movable, then appends the ids 10 to 199: 190 records plus the
// first make 191. The pointers must still be the ones the lookups return, so the container behind
// levels may not move its elements as it grows; one that did would leave holders of a LevelModel*
// with a dangling pointer.
TEST(LevelCatalogueTest, AddAppendsWithoutMovingEarlierRecords) {
    auto collection = Load(OneMovable("0", "0"));
    LevelModel* level = collection.GetLevel(3);
    MovableModel* movable = level->GetMovable({2, 3});
    ASSERT_NE(movable, nullptr);
    for (int id = 10; id < 200; ++id) collection.Add(LevelModel{id, "kt", {}});
    EXPECT_EQ(collection.levels.size(), 191u);
    EXPECT_EQ(collection.levels.back().id, 199);
    EXPECT_EQ(collection.GetLevel(3), level);
    EXPECT_EQ(collection.GetLevel(3)->GetMovable({2, 3}), movable);
}

// The match is exact equality on both coordinates, with no rounding. The trigger at (2.5, 1) is
// therefore found by 2.5 but not by 2 or 3, and (3, 2) does not find (2, 3). Where two movables
// share a trigger, the earlier one in the file wins.
TEST(LevelModelTest, GetMovableComparesTriggersExactly) {
    auto collection = Load(R"({"levels": [{"id": 1, "board": "kt", "movables": [
        {"targetPiece": 0, "trigger": {"x": 2, "y": 3}, "blocks": []},
        {"targetPiece": 1, "trigger": {"x": 2.5, "y": 1}, "blocks": []},
        {"targetPiece": 2, "trigger": {"x": 2, "y": 3}, "blocks": []}]}]})");
    LevelModel& level = collection.levels.at(0);
    ASSERT_NE(level.GetMovable({2, 3}), nullptr);
    EXPECT_EQ(level.GetMovable({2, 3}), &level.movables[0]);  // the first of the two
    EXPECT_EQ(level.GetMovable({3, 2}), nullptr);
    // A trigger off the grid never matches a square.
    for (float x : {2.0f, 3.0f}) EXPECT_EQ(level.GetMovable({x, 1}), nullptr);
    EXPECT_EQ(level.GetMovable({2.5f, 1}), &level.movables[1]);
}

// The result is the direction's step on each axis times the number of steps. Diagonals move fully
// on both axes, so DownLeft with 2 steps is (-2, -2) and is not shortened to unit length. Up is
// positive y here, and 0 steps give no offset.
TEST(MovableSetTest, GetDirectionScalesTheUnitVector) {
    struct Case {
        MovableDirection direction;
        int steps;
        Vec2 expected;
    };
    const Case cases[] = {
        {MovableDirection::DownLeft, 2, {-2, -2}}, {MovableDirection::Up, 3, {0, 3}},
        {MovableDirection::Down, 1, {0, -1}},      {MovableDirection::Left, 4, {-4, 0}},
        {MovableDirection::Right, 1, {1, 0}},      {MovableDirection::UpLeft, 1, {-1, 1}},
        {MovableDirection::UpRight, 2, {2, 2}},    {MovableDirection::DownRight, 1, {1, -1}},
        {MovableDirection::Right, 0, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToText(c.direction));
        MovableSet set{c.steps, c.direction, {}};
        EXPECT_EQ(set.GetDirection(), c.expected);
    }
}

// The directions run from 0 to 7, so 8 is the first value past the end. The reader refuses it in a
// file, but a cast in code can still produce it, and then the lookup must throw rather than read
// beyond the table.
TEST(MovableSetTest, DirectionOutsideTheTableThrows) {
    MovableSet set{1, static_cast<MovableDirection>(8), {}};
    EXPECT_THROW(set.GetDirection(), std::out_of_range);
}

}  // namespace
