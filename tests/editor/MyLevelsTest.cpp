/*
 * Checks the store that keeps a player's own levels in mylevels.json, mostly by opening a second
 * store on the same folder and seeing what it reads back. Changes answer with an empty string on
 * success and a message on failure. A file the store can't use is moved aside under a new name,
 * logged as one error, and the store starts empty.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "editor/MyLevels.h"
#include "engine/core/Log.h"
#include "engine/prefs/TempFolder.h"

namespace {

// A board of one row with the given piece between king and goal. Its trigger, step count and
// direction are there so that comparing levels after a reload covers more than the board.
EditableLevel Small(char piece) {
    LevelModel model;
    model.board = std::string("k") + piece + "t";
    MovableModel m;
    m.targetPiece = PieceType::PieceList::Any;
    m.trigger = {1, 0};
    m.blocks.push_back({2, MovableDirection::DownLeft, {{2, 0}}});
    model.movables.push_back(m);
    return EditableLevel::FromLevel(model);
}

}  // namespace

TEST(MyLevels, KeepsLevelsNamesAndIdsAcrossRuns) {
    TempFolder folder;
    int first = 0, second = 0;
    {
        // This store is gone before the next one opens, so what `again` holds can have come from
        // the file alone.
        MyLevels store(folder.Path());
        EXPECT_EQ(store.Add("  Two rooks ", Small('r'), &first), "");
        EXPECT_EQ(store.Add("Bishop's walk", Small('b'), &second), "");
        EXPECT_EQ(store.Rename(second, "Älter Läufer"), "");
        EXPECT_EQ(store.Delete(first), "");
    }
    // No temporary file may be left beside the real one after saving.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "mylevels.json.tmp"));
    MyLevels again(folder.Path());
    ASSERT_EQ(again.Levels().size(), 1u);
    EXPECT_EQ(again.Levels()[0].id, second);
    EXPECT_EQ(again.Levels()[0].name, "Älter Läufer");
    EXPECT_EQ(again.Levels()[0].level, Small('b'));
    // A deleted level's id is never given again, so its stars never pass to another.
    int third = 0;
    again.Add("Next", Small('n'), &third);
    EXPECT_GT(third, second);
}

TEST(MyLevels, RefusesBadNamesAndUnknownIds) {
    MyLevels store{std::filesystem::path()};  // memory only
    for (const std::string& name :
         std::vector<std::string>{"", "   ", "two\nlines", std::string(41, 'a')})
        EXPECT_NE(store.Add(name, Small('r')), "") << name;
    // Forty characters is the longest name accepted; the 41 above are one too many.
    EXPECT_EQ(store.Add(std::string(40, 'a'), Small('r')), "");
    EXPECT_NE(store.Rename(99, "x"), "");
    EXPECT_NE(store.Delete(99), "");
    EXPECT_NE(store.Replace(99, Small('q')), "");
}

TEST(MyLevels, AnUnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
    TempFolder folder;
    const auto path = folder.Path() / "mylevels.json";
    // In order: broken JSON, a level without a name, a version the store doesn't accept, and a
    // board with two kings.
    for (const std::string text :
         {"{not json", R"({"version": 1, "nextId": 2, "levels": [{"id": 1, "board": "kt"}]})",
          R"({"version": 7, "nextId": 1, "levels": []})",
          R"({"version": 1, "nextId": 2, "levels": [{"id": 1, "name": "a", "board": "kkt"}]})"}) {
        // Each round writes the file afresh, since the store before it has moved the last one
        // away.
        TempFolder::WriteFile(path, text);
        // The capture has to exist before the store, because the file is read, and the error
        // logged, in the constructor.
        LogCapture log;
        MyLevels store(folder.Path());
        EXPECT_TRUE(store.Levels().empty()) << text;
        EXPECT_FALSE(std::filesystem::exists(path)) << text;
        EXPECT_EQ(log.Errors().size(), 1u) << text;
    }
    // All four are kept, each under its own name.
    int aside = 0;
    // Each comparison adds 1 or 0, so this counts the files set aside.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        aside += entry.path().filename().string().starts_with("mylevels.json.unreadable-");
    EXPECT_EQ(aside, 4);
}

TEST(MyLevels, AFifoOrAnOversizedFileIsRefusedWithoutWaitingOrReadingItAll) {
    TempFolder folder;
    const auto path = folder.Path() / "mylevels.json";
    // A FIFO with no writer would block an ordinary open for ever.
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    {
        LogCapture log;
        MyLevels store(folder.Path());
        EXPECT_TRUE(store.Levels().empty());
        ASSERT_EQ(log.Errors().size(), 1u);
        // The message must give the reason, that this is not a regular file.
        EXPECT_NE(log.Errors()[0].find("regular file"), std::string::npos) << log.Errors()[0];
    }
    EXPECT_FALSE(std::filesystem::exists(path));
    // Valid JSON, only too large: padded out past the limit with spaces.
    const std::string valid = R"({"version": 1, "nextId": 1, "levels": []})";
    // The spaces alone fill the limit, so the JSON in front puts the file over it by its own
    // length.
    TempFolder::WriteFile(path, valid + std::string(MyLevels::FILE_LIMIT, ' '));
    {
        LogCapture log;
        MyLevels store(folder.Path());
        EXPECT_EQ(log.Errors().size(), 1u);
        EXPECT_FALSE(std::filesystem::exists(path));
        // The store works on: a level saved now is kept.
        EXPECT_EQ(store.Add("After", Small('r')), "");
    }
    // A fresh store on the folder shows that the level reached the disk and not just the memory of
    // the store above.
    EXPECT_EQ(MyLevels(folder.Path()).Levels().size(), 1u);
}
