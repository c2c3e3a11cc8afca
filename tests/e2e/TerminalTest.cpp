#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "GameRun.h"

// What a run writes where: every debug line in the trace and the log file, only what went
// wrong on the terminal unless --verbose asks for the rest.

namespace {

const std::string kScript =
    "wait 0.5\ntap intro\nwait 2.2\ntap consent.accept\nwait 1.5\n"
    "click 1 0\nwait 0.2\nclick 1 1\nwait 1\n";

std::string Terminal(const GameRun& run) {
    std::string out;
    for (const auto& line : run.lines)
        if (line.rfind("stderr ", 0) == 0) out += line + "\n";
    return out;
}

TEST(Terminal, ClickChatterStaysInTheTraceAndTheLogFile) {
    TempDir prefs;
    const std::string levels =
        std::string(KINGSWAY_SOURCE_DIR) + "/assets/levels_test/starter.json";
    GameRun quiet = GameRun::Play(kScript, {"--levels", levels, "--prefs", prefs.path});
    ASSERT_EQ(quiet.exitCode, 0) << quiet.Dump();
    EXPECT_TRUE(quiet.Has("log Piece Click")) << quiet.Dump();
    EXPECT_EQ(Terminal(quiet), "");

    std::ifstream file(prefs.path + "/kingsway.log");
    ASSERT_TRUE(file) << "no log file in the settings folder";
    std::stringstream log;
    log << file.rdbuf();
    EXPECT_NE(log.str().find("Piece Click"), std::string::npos) << log.str();
    EXPECT_NE(log.str().find("Last state is: 1"), std::string::npos) << log.str();

    GameRun verbose = GameRun::Play(kScript, {"--levels", levels, "--verbose"});
    ASSERT_EQ(verbose.exitCode, 0) << verbose.Dump();
    EXPECT_NE(Terminal(verbose).find("Piece Click"), std::string::npos) << verbose.Dump();
}

}  // namespace
