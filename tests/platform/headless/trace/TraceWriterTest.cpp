/*
 * Checks the text a TraceWriter puts on a stream, one line per happening, stamped by the clock it
 * was given. Lines come in two ways: directly through Write, or by the writer listening to the log
 * and to preference stores, which is why some tests never call it. The stream has to outlive the
 * writer, and closing the writer has to end the listening.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Vec2.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/TempFolder.h"
#include "platform/headless/trace/TraceWriter.h"

namespace {

// The console is muted during a test and switched back on afterwards, as that setting is shared by
// the whole process. The stream is declared before the writer so that it is destroyed after it.
class TraceWriterTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetConsoleEnabled(false); }
    void TearDown() override { Log::SetConsoleEnabled(true); }

    double now = 0.0;
    std::ostringstream out;
    TraceWriter trace{out, [this] { return now; }};
};

// The time is rounded, not cut: 1.23456 gives 1.235 and 1234.9999 carries over to 1235.000. Empty
// details leave no trailing space, and a newline inside them is written as a backslash and an n,
// so one entry stays one line.
TEST_F(TraceWriterTest, LinesCarryGameTimeToThreeDecimalsThenKindAndDetails) {
    struct Case {
        double t;
        const char* kind;
        const char* details;
        const char* line;
    };
    const Case cases[] = {
        {0.0, "sound", "SFX_MenuClick", "t=0.000 sound SFX_MenuClick\n"},
        {1.23456, "event", "OnLevelEnd ZVB1.3 True 5", "t=1.235 event OnLevelEnd ZVB1.3 True 5\n"},
        {1.0 / 60.0, "ad", "interstitial.show", "t=0.017 ad interstitial.show\n"},
        {6.5, "dump", "", "t=6.500 dump\n"},
        {1234.9999, "walk", "b2 c3", "t=1235.000 walk b2 c3\n"},
        {2.0, "error", "two\nlines", "t=2.000 error two\\nlines\n"},
    };
    for (const Case& c : cases) {
        out.str("");
        now = c.t;
        trace.Write(c.kind, c.details);
        EXPECT_EQ(out.str(), c.line);
    }
}

// Nothing is written by hand here: Info lines arrive as kind "log" and Error lines as "error",
// with their arguments already filled in.
TEST_F(TraceWriterTest, LogLinesAndErrorsAreTracedAsFormatted) {
    now = 2.5;
    Log::Info("Moving tiles in direction: {0}", Vec2(1, 0));
    now = 3.0;
    Log::Error("No rule was found for {0}", "Hook");
    EXPECT_EQ(out.str(),
              "t=2.500 log Moving tiles in direction: (1.0, 0.0)\n"
              "t=3.000 error No rule was found for Hook\n");
}

// The store and the writer are not told of each other, yet the writes are traced. The float is
// written in short form, 0.3 rather than 0.300000012.
TEST_F(TraceWriterTest, PreferenceWritesAreTracedWithKeyAndValue) {
    MemoryPrefsStore prefs;
    now = 4.0;
    prefs.SetInt("UserLevel", 3);
    prefs.SetFloat("SettingsMusicVolume", 0.3f);
    prefs.SetString("Language", "pt-BR");
    EXPECT_EQ(out.str(),
              "t=4.000 prefs UserLevel 3\n"
              "t=4.000 prefs SettingsMusicVolume 0.3\n"
              "t=4.000 prefs Language pt-BR\n");
}

// The file is read while the stream is still open, so the line can only be there if the writer
// flushed it. That keeps the trace useful when a run dies halfway.
TEST(TraceWriterFile, EachLineIsOnDiskAsSoonAsItIsWritten) {
    TempFolder dir;
    const auto file = dir.Path() / "trace.txt";
    std::ofstream stream(file);
    TraceWriter trace(stream, [] { return 0.5; });
    trace.Write("url", "https://example.org/privacy");
    EXPECT_EQ(TempFolder::ReadFile(file), "t=0.500 url https://example.org/privacy\n");
}

// There is no expectation to fail: a writer that was still subscribed would touch the freed
// stream, which shows as a crash or a sanitizer report. The writer has to go before the stream it
// refers to.
TEST(TraceWriterLifetime, AClosedTraceHearsNothingMore) {
    auto out = std::make_unique<std::ostringstream>();
    auto trace = std::make_unique<TraceWriter>(*out, [] { return 0.0; });
    trace.reset();
    out.reset();
    Log::SetConsoleEnabled(false);
    Log::Info("after the trace closed");  // would write into a freed stream if still subscribed
    MemoryPrefsStore().SetInt("UserLevel", 1);
    Log::SetConsoleEnabled(true);
}

}  // namespace
