/*
 * Pins down how CommandLine::Parse turns a list of arguments into settings. One test passes many
 * options at once and reads them back, one covers the version, verbose and assets options, and the
 * last runs a table of lists that must throw std::runtime_error. The lists hold no program name:
 * they start at the first option.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

TEST(CommandLine, ReadsTheOptionsOfAHeadlessRun) {
    const CommandLine c = CommandLine::Parse(
        {"--headless", "--script", "s.txt", "--trace", "t.txt", "--levels", "l.json", "--prefs",
         "p", "--system-language", "German", "--playtest", "--3d", "--test-level", "7", "--window",
         "720x1280", "--display", "1280x1024"});
    EXPECT_TRUE(c.headless);
    EXPECT_EQ(c.script, "s.txt");
    EXPECT_EQ(c.trace, "t.txt");
    EXPECT_EQ(c.game.levelsFile, "l.json");
    EXPECT_EQ(c.prefsDir, "p");
    EXPECT_EQ(c.game.systemLanguage, "German");
    EXPECT_TRUE(c.systemLanguageGiven);
    EXPECT_EQ(c.game.playTestMode, true);
    EXPECT_EQ(c.game.enable3dMode, true);
    EXPECT_EQ(c.game.testLevel, 7);
    EXPECT_EQ(c.windowWidth, 720);
    EXPECT_EQ(c.windowHeight, 1280);
    EXPECT_EQ(c.displayWidth, 1280);
    EXPECT_EQ(c.displayHeight, 1024);
    // Without --display, the virtual display is 1920 x 1080.
    EXPECT_EQ(CommandLine::Parse({}).displayWidth, 1920);
}

TEST(CommandLine, VersionVerboseAndANamedDataFolder) {
    const CommandLine c = CommandLine::Parse({"--version", "--verbose", "--assets", "/data"});
    EXPECT_TRUE(c.version);
    EXPECT_TRUE(c.verbose);
    EXPECT_TRUE(c.assetsGiven);
    EXPECT_EQ(c.game.assetsDir, "/data");
    // The flag tells whether the option was present, so it stays false here, whatever folder the
    // game then uses.
    EXPECT_FALSE(CommandLine::Parse({}).assetsGiven);
}

TEST(CommandLine, RefusesWhatItCannotRead) {
    // 3x begins with a digit but must not pass as 3, and 10x10 has the right form, so it is
    // refused for its value.
    const std::vector<std::vector<std::string>> bad = {
        {"--nonsense"},
        {"--script"},  // no value
        {"--test-level", "three"},
        {"--test-level", "3x"},
        {"--frames", "-1"},
        {"--window", "720"},
        {"--window", "10x10"},
        {"--display", "wide"},
        {"--headless"},  // nothing to run
    };
    for (const auto& args : bad) {
        // Names the failing case, such as "--window 10x10"; the size check keeps args[1] from
        // being read when an option stands alone.
        SCOPED_TRACE(args.front() + (args.size() > 1 ? " " + args[1] : ""));
        EXPECT_THROW(CommandLine::Parse(args), std::runtime_error);
    }
}

}  // namespace
