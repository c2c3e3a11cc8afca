#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <random>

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

namespace {

// One step of the kill loop's player: adds (as Save and Paste code do), renames, deletes.
void Step(MyLevels& store, int i) {
    const auto& levels = store.Levels();
    switch (i % 4) {
        case 0:
        case 1:
            (void)store.Add("Level " + std::to_string(i), Small(i % 8 == 1 ? 'b' : 'r'));
            break;
        case 2:
            if (!levels.empty()) (void)store.Rename(levels.back().id, "Renamed " + std::to_string(i));
            break;
        default:
            if (levels.size() > 4) (void)store.Delete(levels.front().id);
            break;
    }
}

std::vector<std::pair<int, std::string>> Listed(const MyLevels& store) {
    std::vector<std::pair<int, std::string>> out;
    for (const auto& e : store.Levels()) out.emplace_back(e.id, e.name);
    return out;
}

}  // namespace

// Kills a player's saving, renaming, deleting and pasting at random moments: the file on
// disk is always whole and holds every change that was reported done, and at most the
// one under way besides. KINGSWAY_KILL_ROUNDS sets the number of rounds.
TEST(MyLevels, KilledAtAnyMomentNoDoneChangeIsLostAndTheFileStaysWhole) {
    const char* env = std::getenv("KINGSWAY_KILL_ROUNDS");
    const int rounds = env != nullptr ? std::atoi(env) : 25;
    std::mt19937 rng(20270104);
    std::uniform_int_distribution<int> delayUs(0, 40000);
    int checked = 0;
    for (int round = 0; round < rounds; ++round) {
        TempFolder folder;
        int done[2];
        ASSERT_EQ(pipe(done), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            alarm(20);
            close(done[0]);
            MyLevels store(folder.Path());
            for (int i = 0;; ++i) {
                Step(store, i);
                (void)!write(done[1], &i, sizeof i);  // reported done
            }
        }
        close(done[1]);
        int first = -1;
        ASSERT_EQ(read(done[0], &first, sizeof first), static_cast<ssize_t>(sizeof first));
        usleep(static_cast<useconds_t>(delayUs(rng)));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        int last = first, i = 0;
        while (read(done[0], &i, sizeof i) == static_cast<ssize_t>(sizeof i)) last = i;
        close(done[0]);

        LogCapture log;
        MyLevels reopened(folder.Path());
        EXPECT_TRUE(log.Errors().empty()) << "round " << round;
        // The same steps in memory: after the last one reported, or the one after it.
        MyLevels expected{std::filesystem::path()};
        for (int s = 0; s <= last; ++s) Step(expected, s);
        const auto done1 = Listed(expected);
        Step(expected, last + 1);
        const auto done2 = Listed(expected);
        const auto got = Listed(reopened);
        EXPECT_TRUE(got == done1 || got == done2) << "round " << round << " after step " << last;
        checked += last;
    }
    EXPECT_GT(checked, rounds) << "the children hardly ran; the test proved little";
}

// A disk that fills up while the player works: every change stays in memory and is
// written in full once there is room again.
TEST(MyLevels, AFullDiskLosesNothingAndEverythingIsWrittenOnceThereIsRoom) {
    if (geteuid() != 0) GTEST_SKIP() << "mounting a small disk needs root";
    TempFolder folder;
    const auto disk = folder.Path() / "disk";
    std::filesystem::create_directories(disk);
    if (std::system(("mount -t tmpfs -o size=64k tmpfs " + disk.string() + " 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "no tmpfs mount here";
    struct Unmount {
        std::string path;
        ~Unmount() { (void)!std::system(("umount " + path).c_str()); }
    } unmount{disk.string()};
    LogCapture log;
    {
        MyLevels store(disk);
        int added = 0;
        for (int i = 0; i < 200 && store.WriteProblem().empty(); ++i, ++added)
            ASSERT_EQ(store.Add("A rather long name to fill it " + std::to_string(i), Small('r')), "");
        ASSERT_NE(store.WriteProblem(), "") << "the disk never filled";
        // Full: more changes, all kept in memory, the file on disk whole and as it was.
        EXPECT_EQ(store.Add("One more", Small('b')), "");
        EXPECT_EQ(store.Rename(store.Levels().front().id, "Renamed"), "");
        EXPECT_EQ(store.Delete(store.Levels()[1].id), "");
        {
            MyLevels meanwhile(disk);
            EXPECT_GE(meanwhile.Levels().size(), 1u);
            EXPECT_EQ(meanwhile.SetAsideCount(), 0u);
        }
        const auto inMemory = Listed(store);
        // Room again: the next retry writes it all.
        ASSERT_EQ(std::system(("mount -o remount,size=4m " + disk.string()).c_str()), 0);
        store.Retry();
        EXPECT_EQ(store.WriteProblem(), "");
        EXPECT_EQ(Listed(MyLevels(disk)), inMemory);
    }
}

// The par a check proved goes with its level: kept across runs, replaced with the level,
// and none where it is not known (never made up from a bad value in the file).
TEST(MyLevels, AProvenParIsKeptWithItsLevelAndABadOneIsNotKnown) {
    TempFolder folder;
    int proven = 0, unknown = 0;
    {
        MyLevels store(folder.Path());
        store.Add("Proven", Small('r'), &proven, 3);
        store.Add("Unknown", Small('b'), &unknown);
        store.Add("Changed", Small('n'), nullptr, 5);
        store.Replace(store.Levels()[2].id, Small('q'));  // a new level: its par not known yet
    }
    MyLevels again(folder.Path());
    ASSERT_EQ(again.Levels().size(), 3u);
    EXPECT_EQ(again.Find(proven)->par, 3);
    EXPECT_EQ(again.Find(unknown)->par, 0);
    EXPECT_EQ(again.Levels()[2].par, 0);

    const auto path = folder.Path() / "mylevels.json";
    for (const char* par : {"0", "-2", "2.5", "\"4\"", "99999999999"}) {
        SCOPED_TRACE(par);
        TempFolder::WriteFile(path, std::string(R"({"version": 1, "nextId": 2, "levels": [)") +
                                        R"({"id": 1, "name": "A", "board": "kxt\n.r.", "par": )" +
                                        par + "}]}");
        MyLevels store(folder.Path());
        ASSERT_EQ(store.Levels().size(), 1u);  // the level stays
        EXPECT_EQ(store.Levels()[0].par, 0);
        EXPECT_EQ(store.SetAsideCount(), 0u);
    }
}
