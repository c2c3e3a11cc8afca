/*
 * Runs the preferences store against real files, each test in its own temporary folder. Most tests
 * put a file or an obstacle in place, open a store, change values, let a flush or the store's
 * closing save them, and then open another store on the same folder to see what reached the disk.
 * The inner scopes matter, because leaving one closes the store and so triggers its last save. Log
 * captures are made before the stores they watch, so that complaints made while opening are
 * counted too.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/JsonFilePrefsStore.h"
#include "engine/prefs/TempFolder.h"

namespace fs = std::filesystem;

namespace {

class PrefsFile : public ::testing::Test {
protected:
    // Many tests provoke errors on purpose, so the console stays quiet while they run. A capture
    // still records the lines.
    void SetUp() override { Log::SetConsoleEnabled(false); }
    void TearDown() override { Log::SetConsoleEnabled(true); }

    fs::path File() const { return dir.Path() / "prefs.json"; }
    // The name an unusable file is moved to; n starts at 1 and grows while earlier copies are
    // still there.
    fs::path Aside(int n) const { return dir.Path() / ("prefs.json.corrupt-" + std::to_string(n)); }

    TempFolder dir;
};

TEST_F(PrefsFile, ValuesAndTheirTypesSurviveANewInstance) {
    const std::string text = "quote \" slash \\ line\nbreak, ünïcødé ♔";
    {
        JsonFilePrefsStore store(dir.Path());
        store.SetInt("UserLevel", 7);
        store.SetInt("Min", INT_MIN);
        store.SetInt("Max", INT_MAX);
        store.SetFloat("SettingsMusicVolume", 0.3f);
        store.SetFloat("One", 1.0f);
        store.SetFloat("Tiny", 1e-30f);
        store.SetString("Language", "pt-BR");
        store.SetString("Text", text);
        store.SetString("", "empty key");
        store.Flush();

        // Opened while the first store is still alive, so equal values prove that the flush wrote
        // everything, without help from the save at closing.
        JsonFilePrefsStore reread(dir.Path());
        EXPECT_EQ(reread.Values(), store.Values());
    }
    JsonFilePrefsStore store(dir.Path());
    EXPECT_EQ(store.GetInt("UserLevel"), 7);
    EXPECT_EQ(store.GetInt("Min"), INT_MIN);
    EXPECT_EQ(store.GetInt("Max"), INT_MAX);
    EXPECT_EQ(store.GetFloat("SettingsMusicVolume"), 0.3f);
    EXPECT_EQ(store.GetFloat("Tiny"), 1e-30f);
    EXPECT_EQ(store.GetString("Text"), text);
    EXPECT_EQ(store.GetString(""), "empty key");
    // A float 1 stays a float and an int stays an int, even though JSON could read both.
    EXPECT_EQ(store.GetInt("One", -1), -1);
    EXPECT_EQ(store.GetFloat("One"), 1.0f);
    EXPECT_EQ(store.GetFloat("UserLevel", -1.0f), -1.0f);

    // Readable by a person: the float as it was typed, not its binary expansion.
    auto doc = nlohmann::json::parse(TempFolder::ReadFile(File()));
    // 0.3f widened to a double is about 0.3000000119, so a plain conversion would put those extra
    // digits in the file. Reading must still give back exactly 0.3f, as checked above.
    EXPECT_EQ(doc["floats"]["SettingsMusicVolume"].dump(), "0.3");
    EXPECT_EQ(doc["ints"]["UserLevel"], 7);
}

TEST_F(PrefsFile, WritesReachTheDiskOnFlushOnlyAndOnlyWhenSomethingChanged) {
    JsonFilePrefsStore store(dir.Path());
    store.SetInt("UserLevel", 2);
    EXPECT_FALSE(fs::exists(File()));

    store.Flush();
    ASSERT_TRUE(fs::exists(File()));
    EXPECT_EQ(JsonFilePrefsStore(dir.Path()).GetInt("UserLevel"), 2);

    // With the file gone, any write would bring it back, so its absence shows that neither flush
    // below touched the disk.
    fs::remove(File());
    store.Flush();
    store.SetInt("UserLevel", 2);  // same value: nothing to save
    store.Flush();
    EXPECT_FALSE(fs::exists(File()));

    store.SetInt("UserLevel", 3);
    EXPECT_FALSE(fs::exists(File()));
    store.Flush();
    EXPECT_EQ(JsonFilePrefsStore(dir.Path()).GetInt("UserLevel"), 3);
}

// Each store here is a temporary that is destroyed at the end of its statement. Nothing calls
// Flush, so the value can only have been saved by the destructor.
TEST_F(PrefsFile, PendingChangesAreSavedWhenTheStoreCloses) {
    { JsonFilePrefsStore(dir.Path()).SetString("Language", "it"); }
    EXPECT_EQ(JsonFilePrefsStore(dir.Path()).GetString("Language"), "it");
}

TEST_F(PrefsFile, AnUnusableFileIsSetAsideAndTheStoreStartsFromDefaults) {
    // Each entry is unusable in its own way: no content, a missing closing brace, no JSON at all,
    // valid JSON whose top level is an array or a string, and a complete object with more behind
    // it. The last needs its explicit length of 28 (26 characters of JSON, the NUL and one brace),
    // since a string built from the bare literal would end at the NUL.
    const std::vector<std::string> files = {
        "",
        "{\"ints\": {\"UserLevel\": 4}",
        "garbage",
        "[1, 2]",
        "\"just a string\"",
        std::string("{\"ints\": {\"UserLevel\": 4}}\0{", 28),  // JSON would stop at the NUL
    };
    for (const std::string& content : files) {
        SCOPED_TRACE(content);
        TempFolder::WriteFile(File(), content);
        LogCapture log;
        {
            JsonFilePrefsStore store(dir.Path());
            EXPECT_TRUE(store.Values().empty());
            ASSERT_EQ(log.Errors().size(), 1u);
            EXPECT_NE(log.Errors()[0].find("prefs.json.corrupt-1"), std::string::npos)
                << log.Errors()[0];
            EXPECT_FALSE(fs::exists(File()));
            EXPECT_EQ(TempFolder::ReadFile(Aside(1)), content);

            store.SetInt("UserLevel", 1);
            store.Flush();
        }
        EXPECT_EQ(JsonFilePrefsStore(dir.Path()).GetInt("UserLevel"), 1);
        // Still the one error from the first opening: the file saved since then reads cleanly.
        EXPECT_EQ(log.Errors().size(), 1u);
        // Frees the number, or the next entry's copy would be named corrupt-2 and the checks on
        // corrupt-1 would fail.
        fs::remove(Aside(1));
    }
}

// One bad value costs that value only: progress, bests and the language stay.
TEST_F(PrefsFile, ABadValueIsDroppedAloneWithOneLineNamingItsKey) {
    // A rule gives a key its type and, for numbers, the lowest and highest value allowed. Keys
    // without a rule, such as Stars.2, are accepted as long as the value fits its section.
    const std::map<std::string, JsonFilePrefsStore::KeyRule> rules = {
        {"UserLevel", {JsonFilePrefsStore::KeyRule::Int, 1, 1e9}},
        {"SettingsMusicVolume", {JsonFilePrefsStore::KeyRule::Float, 0, 1}},
        {"Language", {JsonFilePrefsStore::KeyRule::String}},
    };
    struct Case {
        std::string extra;  // spliced into a file that also holds the good values
        std::string named;  // what the one log line names
    };
    // The keys with rules break their type or range: 9.0 is a float where UserLevel must be an
    // int, and -0.5 lies below the 0 to 1 of the volume. Best.3 and Stars.9 have no rule, but an
    // array is not a float and the other number is past the largest float, about 3.4e38. The last
    // two cases lose a whole section, still with one line.
    const Case cases[] = {
        {R"("floats": {"SettingsMusicVolume": "loud"})", "\"SettingsMusicVolume\" in \"floats\""},
        {R"("floats": {"SettingsMusicVolume": 1e300})", "\"SettingsMusicVolume\" in \"floats\""},
        {R"("floats": {"SettingsMusicVolume": -0.5})", "\"SettingsMusicVolume\" in \"floats\" is -0.5"},
        {R"("floats": {"Best.3": [1]})", "\"Best.3\" in \"floats\""},
        {R"("floats": {"UserLevel": 9.0})", "\"UserLevel\" in \"floats\""},
        {R"("floats": {"Language": 2.0})", "\"Language\" in \"floats\""},
        {R"("floats": {"Stars.9": 3000000000000000000000000000000000000000.0})", "\"Stars.9\""},
        // Past any double: the reader would refuse the whole file for it.
        {R"("floats": {"SettingsMusicVolume": 1e309})", "\"SettingsMusicVolume\" in \"floats\""},
        {R"("floats": {"Best.4": -1E+400})", "\"Best.4\" in \"floats\""},
        {R"("bools": {"SettingsMusic": true})", "unknown section \"bools\""},
        {R"("floats": [1])", "section \"floats\" is not an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra);
        TempFolder::WriteFile(File(), R"({"ints": {"UserLevel": 7, "Stars.2": 3},
            "strings": {"Language": "de"}, )" + c.extra + "}");
        LogCapture log;
        {
            JsonFilePrefsStore store(dir.Path(), rules);
            EXPECT_EQ(store.GetInt("UserLevel"), 7);
            EXPECT_EQ(store.GetInt("Stars.2"), 3);
            EXPECT_EQ(store.GetString("Language"), "de");
            // UserLevel, Stars.2 and Language; the bad entry must not appear, not even as a
            // default.
            EXPECT_EQ(store.Values().size(), 3u);
            EXPECT_TRUE(log.Errors().empty());
            ASSERT_EQ(log.Infos().size(), 1u);
            EXPECT_NE(log.Infos()[0].find(c.named), std::string::npos) << log.Infos()[0];
            EXPECT_FALSE(fs::exists(Aside(1)));
            // No flush follows, so the save happens when the scope closes the store.
            store.SetInt("UserLevel", 8);
        }
        // Saved from what was read: the good values and the change, nothing invented.
        JsonFilePrefsStore reread(dir.Path(), rules);
        EXPECT_EQ(reread.GetInt("UserLevel"), 8);
        EXPECT_EQ(reread.Values().size(), 3u);
        // The second opening adds no line, which shows that the bad entry was left out of the
        // saved file.
        EXPECT_EQ(log.Infos().size(), 1u);
    }
}

TEST_F(PrefsFile, AReadOnlyFileIsReadAndLeftAloneWithOneError) {
    const std::string content = R"({"ints": {"UserLevel": 5}})";
    TempFolder::WriteFile(File(), content);
    // Clearing the write bits does not stop a save by itself: root can write anyway, and renaming
    // another file over this one needs write access to the folder only. The store has to respect
    // the mode on its own.
    fs::permissions(File(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    LogCapture log;
    {
        JsonFilePrefsStore store(dir.Path());
        EXPECT_EQ(store.GetInt("UserLevel"), 5);
        store.SetInt("UserLevel", 6);
        store.Flush();
        // A second change and flush, so that the single error below covers repeated attempts.
        store.SetInt("UserLevel", 7);
        store.Flush();
        EXPECT_EQ(store.GetInt("UserLevel"), 7);
    }
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("read-only"), std::string::npos) << log.Errors()[0];
    EXPECT_EQ(TempFolder::ReadFile(File()), content);
    EXPECT_EQ(fs::status(File()).permissions() & fs::perms::owner_write, fs::perms::none);
}

TEST_F(PrefsFile, ASymlinkedFileIsWrittenThroughAndStaysALink) {
    const fs::path real = dir.Path() / "elsewhere" / "settings.json";
    fs::create_directories(real.parent_path());
    TempFolder::WriteFile(real, R"({"ints": {"UserLevel": 4}})");
    fs::create_symlink(real, File());
    {
        JsonFilePrefsStore store(dir.Path());
        EXPECT_EQ(store.GetInt("UserLevel"), 4);
        store.SetInt("UserLevel", 5);
        store.Flush();
    }
    // Renaming a new file onto the link's path would replace the link with a regular file and
    // leave the target stale. This check and the direct read of the target catch both.
    EXPECT_TRUE(fs::is_symlink(File()));
    EXPECT_EQ(JsonFilePrefsStore(dir.Path()).GetInt("UserLevel"), 5);
    EXPECT_EQ(nlohmann::json::parse(TempFolder::ReadFile(real))["ints"]["UserLevel"], 5);
}

// Unlike a file with unusable content, these are not moved aside: the path stays as it was, and
// the store keeps its values in memory only.
TEST_F(PrefsFile, AFileThatCannotBeReadIsLeftAloneAndNothingIsSavedThatRun) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        std::string reason;
    };
    const Case cases[] = {
        {"directory", [](const fs::path& p) { fs::create_directory(p); }, "is a directory"},
        // Unreadable even for root, unlike a file without read permission.
        {"symlink loop", [](const fs::path& p) { fs::create_symlink(p.filename(), p); },
         "cannot be read (Too many levels of symbolic links)"},
        // Would block in open() for ever.
        {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
         "is a FIFO, not a regular file"},
        {"over 1 MB",
         [](const fs::path& p) {
             // 1 << 20 is 1,048,576 letters, and the JSON around them makes 1,048,598 bytes. The
             // content is valid, so only its size can be the reason for refusing it.
             TempFolder::WriteFile(p, "{\"strings\": {\"x\": \"" + std::string(1 << 20, 'a') +
                                          "\"}}");
         },
         "larger than 1 MB, the most this file may hold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(File());
        LogCapture log;
        {
            JsonFilePrefsStore store(dir.Path());
            EXPECT_TRUE(store.Values().empty());
            store.SetInt("UserLevel", 3);
            store.Flush();
            store.SetInt("UserLevel", 4);
            EXPECT_EQ(store.GetInt("UserLevel"), 4);  // the run goes on in memory
        }
        // Comparing the whole list also proves that the flush and the closing with a pending
        // change add no second error.
        EXPECT_EQ(log.Errors(),
                  std::vector<std::string>{"Preferences file " + File().string() + " " + c.reason +
                                           "; starting from defaults, and nothing "
                                           "is saved this run"});
        // symlink_status looks at the path itself. Following the link would fail on the loop.
        EXPECT_TRUE(fs::exists(fs::symlink_status(File())));
        EXPECT_FALSE(fs::exists(Aside(1)));
        fs::remove(File());
    }
}

TEST_F(PrefsFile, ATempFileLeftByAKilledSaveIsRemovedAtStart) {
    TempFolder::WriteFile(File(), R"({"ints": {"UserLevel": 6}})");
    // A save writes to this name first. The text is cut off halfway, so it must be neither read
    // nor kept, while the complete file beside it is used.
    const fs::path temp = dir.Path() / "prefs.json.tmp";
    TempFolder::WriteFile(temp, R"({"ints": {"UserLev)");
    JsonFilePrefsStore store(dir.Path());
    EXPECT_FALSE(fs::exists(temp));
    EXPECT_EQ(store.GetInt("UserLevel"), 6);
}

TEST_F(PrefsFile, AnEarlierCorruptCopyIsNeverOverwritten) {
    TempFolder::WriteFile(File(), "first");
    // Opening is enough to move the bad file aside; the store is closed again in the same
    // statement.
    JsonFilePrefsStore{dir.Path()};
    TempFolder::WriteFile(File(), "second");
    JsonFilePrefsStore{dir.Path()};
    EXPECT_EQ(TempFolder::ReadFile(Aside(1)), "first");
    // Number 1 is taken, so the second copy gets the next one.
    EXPECT_EQ(TempFolder::ReadFile(Aside(2)), "second");
}

TEST_F(PrefsFile, AFailingSaveIsReportedOnceAndKeepsTheValuesInMemory) {
    // A directory where the temp file goes makes every save fail, even for root.
    const fs::path blocker = dir.Path() / "prefs.json.tmp";
    fs::create_directory(blocker);
    LogCapture log;
    JsonFilePrefsStore store(dir.Path());
    store.SetInt("UserLevel", 5);
    store.Flush();
    store.SetFloat("SettingsMusicVolume", 0.5f);
    store.Flush();
    // Two flushes failed, but only the first is reported.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("prefs.json"), std::string::npos);
    EXPECT_EQ(store.GetInt("UserLevel"), 5);
    EXPECT_FALSE(fs::exists(File()));

    // Once saving works again, the next change saves everything kept in memory.
    fs::remove(blocker);
    store.SetString("Language", "fr");
    store.Flush();
    // The store is still open here, so it was the flush after the new change that saved, and it
    // wrote the two earlier values along with the language.
    JsonFilePrefsStore reread(dir.Path());
    EXPECT_EQ(reread.GetInt("UserLevel"), 5);
    EXPECT_EQ(reread.GetFloat("SettingsMusicVolume"), 0.5f);
    EXPECT_EQ(reread.GetString("Language"), "fr");
    EXPECT_EQ(log.Errors().size(), 1u);
}

// Here no new change follows the failure, so the value must stay marked as unsaved until closing
// tries once more. If a failed save cleared that mark, the level would be lost without a word.
TEST_F(PrefsFile, AFailedSaveStaysPendingAndIsWrittenAtCloseWithNoFurtherChange) {
    const fs::path blocker = dir.Path() / "prefs.json.tmp";
    fs::create_directory(blocker);
    LogCapture log;
    {
        JsonFilePrefsStore store(dir.Path());
        store.SetInt("UserLevel", 5);
        store.Flush();
        EXPECT_FALSE(fs::exists(File()));
        // The disk has room again, and nothing more changes before the game ends.
        fs::remove(blocker);
        store.Flush();  // too soon after the failure to write again
    }
    JsonFilePrefsStore reread(dir.Path());
    EXPECT_EQ(reread.GetInt("UserLevel"), 5);
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(PrefsFile, AMissingFolderIsCreatedAndAnImpossibleOneIsReportedOnce) {
    const fs::path nested = dir.Path() / "a" / "b";
    {
        JsonFilePrefsStore store(nested);
        // Opening creates the folder, with its missing parent, before anything is saved.
        EXPECT_TRUE(fs::is_directory(nested));
        store.SetInt("UserLevel", 2);
    }
    EXPECT_EQ(JsonFilePrefsStore(nested).GetInt("UserLevel"), 2);

    const fs::path notAFolder = dir.Path() / "file";
    TempFolder::WriteFile(notAFolder, "x");
    LogCapture log;
    // The path is a regular file, so no folder can be made there. Opening and two flushes together
    // may log one error, and the values still work in memory.
    JsonFilePrefsStore store(notAFolder);
    store.SetInt("UserLevel", 3);
    store.Flush();
    store.SetInt("UserLevel", 4);
    store.Flush();
    EXPECT_EQ(store.GetInt("UserLevel"), 4);
    EXPECT_EQ(log.Errors().size(), 1u);
}

// JSON has no NaN or infinity, so both floats are left out of the file. The string with invalid
// UTF-8 keeps its key, but what its text becomes is not checked. The valid level beside them must
// survive.
TEST_F(PrefsFile, ValuesJsonCannotHoldDoNotSpoilTheFile) {
    LogCapture log;
    {
        JsonFilePrefsStore store(dir.Path());
        store.SetFloat("SettingsMusicVolume", std::nanf(""));
        store.SetFloat("SettingsEffectsVolume", INFINITY);
        store.SetString("IDFA", "\xff\xfe broken utf-8");
        store.SetInt("UserLevel", 6);
        store.Flush();
    }
    EXPECT_EQ(log.Errors().size(), 2u);  // one for each value that could not be saved
    log.Clear();
    JsonFilePrefsStore reread(dir.Path());
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(reread.GetInt("UserLevel"), 6);
    EXPECT_FALSE(reread.HasKey("SettingsMusicVolume"));
    EXPECT_TRUE(reread.HasKey("IDFA"));
}

// Kills a writer at random moments; whatever moment it dies, the file on disk must be a
// complete one that the next start reads without complaint.
TEST_F(PrefsFile, AWriterKilledAtAnyMomentLeavesAReadableFile) {
    {
        JsonFilePrefsStore seed(dir.Path());
        seed.SetInt("Counter", 0);
    }
    // The fixed seed repeats the same delays of 0 to 30 ms on each run, though where in a save the
    // kill lands still depends on scheduling.
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> delayUs(0, 30000);
    int lastSeen = 0;
    for (int round = 0; round < 25; ++round) {
        // The child sends one byte through this pipe after its first save, so the parent never
        // kills it before a save has finished.
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            alarm(20);  // never outlive a parent that failed to kill us
            close(ready[0]);
            JsonFilePrefsStore store(dir.Path());
            std::string blob(128 * 1024, 'x');  // a bigger file widens the torn-write window
            // Counting goes on from the value on disk, so the counter rises from round to round.
            // The loop has no exit: the child ends only by a signal and never returns into the
            // test runner.
            for (int i = store.GetInt("Counter") + 1;; ++i) {
                // Changes one letter per save, for example index 1 to 'b' when i is 1.
                blob[static_cast<size_t>(i) % blob.size()] = static_cast<char>('a' + i % 26);
                store.SetString("Blob", blob);
                store.SetInt("Counter", i);
                store.Flush();
                if (ready[1] >= 0) {  // the parent's clock starts after the first save
                    char one = 1;
                    (void)!write(ready[1], &one, 1);
                    close(ready[1]);
                    // Marks the pipe as used, so the byte is sent once.
                    ready[1] = -1;
                }
            }
        }
        // The parent must close its own copy of the write end. Otherwise, if the child died before
        // its first save, the read below would wait for ever instead of returning 0 and failing
        // the check.
        close(ready[1]);
        char one = 0;
        ASSERT_EQ(read(ready[0], &one, 1), 1) << "round " << round;
        close(ready[0]);
        usleep(static_cast<useconds_t>(delayUs(rng)));
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so that no writer is still at work when the folder
        // is opened again.
        waitpid(child, &status, 0);

        LogCapture log;
        JsonFilePrefsStore reopened(dir.Path());
        EXPECT_TRUE(log.Errors().empty()) << "round " << round;
        // The default of -1 makes a lost counter fail even in the first round, when lastSeen is 0.
        // A counter lower than the last one would mean that an older file had come back.
        int counter = reopened.GetInt("Counter", -1);
        EXPECT_GE(counter, lastSeen) << "round " << round;
        lastSeen = counter;
    }
    EXPECT_FALSE(fs::exists(Aside(1)));
    EXPECT_GT(lastSeen, 0) << "no child ever finished a save; the test proved nothing";
}

}  // namespace
