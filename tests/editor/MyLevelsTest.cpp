#include <gtest/gtest.h>
#include <sys/stat.h>

#include "editor/MyLevels.h"
#include "engine/core/Log.h"
#include "engine/prefs/TempFolder.h"

namespace {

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
        MyLevels store(folder.Path());
        EXPECT_EQ(store.Add("  Two rooks ", Small('r'), &first), "");
        EXPECT_EQ(store.Add("Bishop's walk", Small('b'), &second), "");
        EXPECT_EQ(store.Rename(second, "Älter Läufer"), "");
        EXPECT_EQ(store.Delete(first), "");
    }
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
    EXPECT_EQ(store.Add(std::string(40, 'a'), Small('r')), "");
    EXPECT_NE(store.Rename(99, "x"), "");
    EXPECT_NE(store.Delete(99), "");
    EXPECT_NE(store.Replace(99, Small('q')), "");
}

TEST(MyLevels, AnUnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
    TempFolder folder;
    const auto path = folder.Path() / "mylevels.json";
    for (const std::string text : {"{not json", R"([1, 2])",
                                   R"({"version": 7, "nextId": 1, "levels": []})",
                                   R"({"version": 1, "nextId": 2, "levels": 5})"}) {
        TempFolder::WriteFile(path, text);
        LogCapture log;
        MyLevels store(folder.Path());
        EXPECT_TRUE(store.Levels().empty()) << text;
        EXPECT_FALSE(std::filesystem::exists(path)) << text;
        EXPECT_EQ(log.Errors().size(), 1u) << text;
    }
    // All four are kept, each under its own name.
    int aside = 0;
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
        EXPECT_NE(log.Errors()[0].find("regular file"), std::string::npos) << log.Errors()[0];
    }
    EXPECT_FALSE(std::filesystem::exists(path));
    // Valid JSON, only too large: padded out past the limit with spaces.
    const std::string valid = R"({"version": 1, "nextId": 1, "levels": []})";
    TempFolder::WriteFile(path, valid + std::string(MyLevels::FILE_LIMIT, ' '));
    {
        LogCapture log;
        MyLevels store(folder.Path());
        EXPECT_EQ(log.Errors().size(), 1u);
        EXPECT_FALSE(std::filesystem::exists(path));
        // The store works on: a level saved now is kept.
        EXPECT_EQ(store.Add("After", Small('r')), "");
    }
    EXPECT_EQ(MyLevels(folder.Path()).Levels().size(), 1u);
}

// One bad entry is refused alone and kept in the file; the rest load, and ids never run
// past what a game id can hold.
TEST(MyLevels, ABadEntryIsKeptAsideAloneAndIdsNeverOverflow) {
    TempFolder folder;
    const auto path = folder.Path() / "mylevels.json";
    const std::string good = R"({"id": 3, "name": "Good", "board": "kxt\n.r."})";
    for (const std::string bad :
         {R"({"id": 1, "board": "kt"})", R"({"id": 1, "name": "a", "board": "kkt"})",
          R"({"id": 3, "name": "again", "board": "kt"})", R"({"id": -4, "name": "a", "board": "kt"})",
          R"({"id": 2147483647, "name": "a", "board": "kt"})", R"({"id": 1.5, "name": "a", "board": "kt"})",
          R"({"id": 99999999999, "name": "a", "board": "kt"})", R"("a string")"}) {
        SCOPED_TRACE(bad);
        TempFolder::WriteFile(path, R"({"version": 1, "nextId": 4, "levels": [)" + good + ", " +
                                        bad + "]}");
        LogCapture log;
        {
            MyLevels store(folder.Path());
            ASSERT_EQ(store.Levels().size(), 1u);
            EXPECT_EQ(store.Levels()[0].name, "Good");
            EXPECT_EQ(store.SetAsideCount(), 1u);
            EXPECT_EQ(log.Errors().size(), 1u);
            EXPECT_EQ(store.Rename(3, "Better"), "");  // a save keeps the refused entry
        }
        MyLevels again(folder.Path());
        EXPECT_EQ(again.Levels()[0].name, "Better");
        EXPECT_EQ(again.SetAsideCount(), 1u);
    }
    // The last id there is: one more level is refused, none is given a negative id.
    TempFolder::WriteFile(path, R"({"version": 1, "nextId": 2147483647, "levels": [{"id": )" +
                                    std::to_string(MyLevels::MAX_ID - 1) +
                                    R"(, "name": "Late", "board": "kt"}]})");
    MyLevels store(folder.Path());
    ASSERT_EQ(store.Levels().size(), 1u);
    int id = 0;
    EXPECT_EQ(store.Add("Last", Small('r'), &id), "");
    EXPECT_EQ(id, MyLevels::MAX_ID);
    EXPECT_NE(store.Add("One more", Small('r')), "");
    EXPECT_GT(MyLevels::GameId(id), 0);
    EXPECT_EQ(MyLevels(folder.Path()).Levels().size(), 2u);
}

TEST(MyLevels, LoadsAtMostWhatAPlayerMayAddAndKeepsTheRestAside) {
    TempFolder folder;
    std::string levels;
    const std::size_t count = MyLevels::MAX_LEVELS + 20;
    for (std::size_t i = 1; i <= count; ++i)
        levels += (i > 1 ? "," : "") + std::string(R"({"id": )") + std::to_string(i) +
                  R"(, "name": "L", "board": "kt"})";
    TempFolder::WriteFile(folder.Path() / "mylevels.json",
                          R"({"version": 1, "nextId": 1, "levels": [)" + levels + "]}");
    LogCapture log;
    MyLevels store(folder.Path());
    EXPECT_EQ(store.Levels().size(), MyLevels::MAX_LEVELS);
    EXPECT_EQ(store.SetAsideCount(), 20u);
    // Deleting makes room, but the levels kept aside stay where they are, never lost.
    EXPECT_EQ(store.Delete(1), "");
    EXPECT_EQ(MyLevels(folder.Path()).SetAsideCount(), 20u);
}

TEST(MyLevels, ASymlinkIsWrittenThroughAndAReadOnlyFileIsNeverReplaced) {
    TempFolder folder;
    const auto elsewhere = folder.Path() / "kept" / "levels.json";
    std::filesystem::create_directories(elsewhere.parent_path());
    TempFolder::WriteFile(elsewhere, R"({"version": 1, "nextId": 2, "levels": [{"id": 1, "name": "Old", "board": "kt"}]})");
    const auto path = folder.Path() / "mylevels.json";
    std::filesystem::create_symlink(elsewhere, path);
    {
        MyLevels store(folder.Path());
        EXPECT_EQ(store.Rename(1, "New"), "");
        EXPECT_EQ(store.WriteProblem(), "");
    }
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    EXPECT_EQ(MyLevels(folder.Path()).Levels()[0].name, "New");

    std::filesystem::remove(path);
    TempFolder::WriteFile(path, R"({"version": 1, "nextId": 2, "levels": [{"id": 1, "name": "Locked", "board": "kt"}]})");
    ::chmod(path.c_str(), 0444);
    {
        LogCapture log;
        MyLevels store(folder.Path());
        EXPECT_EQ(store.Rename(1, "Changed"), "");  // done in memory, and said so
        EXPECT_EQ(store.Levels()[0].name, "Changed");
        EXPECT_NE(store.WriteProblem(), "");
        EXPECT_EQ(log.Errors().size(), 1u);
    }
    EXPECT_EQ(MyLevels(folder.Path()).Levels()[0].name, "Locked");
    ::chmod(path.c_str(), 0644);
}

TEST(MyLevels, AFailedWriteStaysPendingAndIsWrittenByRetry) {
    TempFolder folder;
    const auto blocker = folder.Path() / "mylevels.json.tmp";
    std::filesystem::create_directory(blocker);  // every save fails, even for root
    LogCapture log;
    MyLevels store(folder.Path());
    EXPECT_EQ(store.Add("Kept", Small('r')), "");
    EXPECT_NE(store.WriteProblem(), "");
    EXPECT_EQ(store.Add("Also", Small('b')), "");
    EXPECT_EQ(log.Errors().size(), 1u);  // once while it lasts
    std::filesystem::remove(blocker);
    store.Retry();
    EXPECT_EQ(store.WriteProblem(), "");
    EXPECT_EQ(MyLevels(folder.Path()).Levels().size(), 2u);
}
