/*
 * Checks how the build settings are read, from the form of a single value up to whole files. Each
 * setting is judged by itself: a bad or missing one costs one error line and reads as absent,
 * while the others stay usable. A file that can't be read at all gives one line and no settings.
 * The last test loads the project's own file, so a malformed edit there fails here.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "services/BuildSettings.h"

namespace fs = std::filesystem;
using Quillmoor::BuildSettings;

namespace {

TEST(BuildSettings, FormsOfEachSetting) {
    struct Case {
        bool (*check)(const std::string&);
        std::string value;
        bool valid;
    };
    // 40 + 1 + 40 + 5 = 86 characters. Dropping the first gives 85 and fails on length; adding "_"
    // brings it back to 86, so that row fails on the character alone.
    const std::string key86 = std::string(40, 'a') + "-" + std::string(40, 'Z') + "01234";
    // Most bad rows differ from a good one in a single respect, so a failure points at the rule
    // that broke. The version with a trailing space shows that the whole string has to match, not
    // just its beginning.
    const std::vector<Case> cases = {
        {&BuildSettings::IsVersion, "0.1.0", true},
        {&BuildSettings::IsVersion, "12.0.3-beta.2", true},
        {&BuildSettings::IsVersion, "1.2", false},
        {&BuildSettings::IsVersion, "v1.2.3", false},
        {&BuildSettings::IsVersion, "1.2.3 ", false},
        {&BuildSettings::IsAppToken, "kingsway0app", true},
        {&BuildSettings::IsAppToken, "Kingsway0app", false},  // upper case
        {&BuildSettings::IsAppToken, "kingsway0ap", false},   // 11
        {&BuildSettings::IsAppToken, "kingsway-app", false},
        {&BuildSettings::IsAdUnitId, "1234567890123456/000000000000000000001", true},
        {&BuildSettings::IsAdUnitId, "1234567890123456/00000000000000000001", false},   // 37
        {&BuildSettings::IsAdUnitId, "12345678901234567000000000000000000001", false},  // no slash
        {&BuildSettings::IsAdUnitId, "/1234567890123456000000000000000000001", false},
        {&BuildSettings::IsAdUnitId, "1234567890123456/00000000000000000000x", false},
        {&BuildSettings::IsAdUnitId, "123456789012345/6/00000000000000000001", false},
        {&BuildSettings::IsMediationKey, key86, true},
        {&BuildSettings::IsMediationKey, key86.substr(1), false},
        {&BuildSettings::IsMediationKey, key86.substr(1) + "_", false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.check(c.value), c.valid) << "'" << c.value << "'";
}

// Three settings fail in three ways: a malformed string, a number where a string is expected, and
// a key that is not there. The two good values around them must still come through.
TEST(BuildSettings, ABadValueIsOneErrorLineNamingItAndReadsAsAbsent) {
    LogCapture log;
    const BuildSettings settings = BuildSettings::Parse(R"({
        "version": "0.1.0",
        "attributionAppToken": "secret-token-value",
        "interstitialAdUnitId": 42,
        "bannerAdUnitId": "1234567890123456/000000000000000000002"
    })",
                                                        "build.json");
    EXPECT_EQ(settings.version, "0.1.0");
    EXPECT_EQ(settings.bannerAdUnitId, "1234567890123456/000000000000000000002");
    EXPECT_FALSE(settings.attributionAppToken);
    EXPECT_FALSE(settings.interstitialAdUnitId);
    EXPECT_FALSE(settings.mediationSdkKey);
    ASSERT_EQ(log.Errors().size(), 3u);
    EXPECT_NE(log.Errors()[0].find("\"attributionAppToken\""), std::string::npos);
    // The message names the setting but must not repeat its value, so that a mistyped key or token
    // doesn't end up in the log.
    EXPECT_EQ(log.Errors()[0].find("secret-token-value"), std::string::npos);
    EXPECT_NE(log.Errors()[1].find("\"interstitialAdUnitId\""), std::string::npos);
    EXPECT_NE(log.Errors()[2].find("\"mediationSdkKey\" is missing"), std::string::npos);
}

TEST(BuildSettings, AnUnreadableFileTurnsEverythingOffInOneLine) {
    LogCapture log;
    // JSON cut off in the middle. It adds one error and the missing path below adds another, which
    // makes the 2 checked at the end.
    const BuildSettings broken = BuildSettings::Parse("{\"version\": ", "build.json");
    EXPECT_FALSE(broken.version);
    EXPECT_FALSE(broken.bannerAdUnitId);
    const BuildSettings missing = BuildSettings::Load("/nonexistent/build.json");
    EXPECT_FALSE(missing.mediationSdkKey);
    EXPECT_EQ(log.Errors().size(), 2u);
}

// Each is one line saying what the file is, not "not a JSON object"; none blocks.
TEST(BuildSettings, AFileThatIsNotARegularTextFileIsNamedForWhatItIs) {
    // The process id keeps parallel test runs apart, and the removal on the next line clears what
    // an earlier run with the same id may have left.
    const fs::path dir = fs::temp_directory_path() / ("kingsway-build-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "folder.json");
    // Opening a FIFO for reading normally waits for a writer, and there is none here, so a loader
    // that simply opened the path would hang the test.
    ASSERT_EQ(::mkfifo((dir / "fifo.json").c_str(), 0644), 0);
    // The explicit length carries the string past the NUL, where a plain C string would end. The
    // two braces take offsets 0 and 1, hence the 2 in the expected message.
    std::ofstream(dir / "nul.json", std::ios::binary) << std::string("{}\0{\"version\": 1}", 16);
    // An empty object followed by 1048576 spaces is valid JSON, so size is the only reason to
    // refuse it.
    std::ofstream(dir / "huge.json", std::ios::binary) << "{}" << std::string(1 << 20, ' ');
    const std::pair<std::string, std::string> cases[] = {
        {"folder.json", "is a directory"},
        {"fifo.json", "is a FIFO, not a regular file"},
        {"nul.json", "holds a NUL byte at offset 2"},
        {"huge.json", "larger than 1 MB"},
    };
    for (const auto& [file, reason] : cases) {
        SCOPED_TRACE(file);
        LogCapture log;
        EXPECT_FALSE(BuildSettings::Load(dir / file).version);
        ASSERT_EQ(log.Errors().size(), 1u);
        // The full path has to stand directly before the reason, so the line tells which file is
        // meant.
        EXPECT_NE(log.Errors()[0].find((dir / file).string() + ": " + reason), std::string::npos)
            << log.Errors()[0];
    }
    fs::remove_all(dir);
}

TEST(BuildSettings, TheShippedFileIsWellFormedAndCarriesTheProjectVersion) {
    LogCapture log;
    const BuildSettings settings =
        BuildSettings::Load(std::string(KINGSWAY_SOURCE_DIR) + "/assets/build.json");
    // GoogleTest evaluates the streamed part only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    // Ties the file to the version set by the build: raising one without the other fails here.
    EXPECT_EQ(settings.version, KINGSWAY_VERSION);
    EXPECT_TRUE(settings.attributionAppToken && settings.interstitialAdUnitId &&
                settings.bannerAdUnitId && settings.mediationSdkKey);
}

}  // namespace
