#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "services/JsonLinesFile.h"

namespace fs = std::filesystem;
using Quillmoor::JsonLinesFile;

namespace {

std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class JsonLinesFileTest : public ::testing::Test {
protected:
    JsonLinesFileTest()
        : dir(fs::temp_directory_path() / ("kingsway-jsonl-" + std::to_string(getpid()))) {
        fs::remove_all(dir);
    }
    ~JsonLinesFileTest() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(JsonLinesFileTest, AppendsAcrossRunsAndKeepsOneOldCopyUnderTheCap) {
    const fs::path path = dir / "analytics" / "engine.jsonl";
    {
        JsonLinesFile file(path, 30);
        file.Append("{\"n\":1}");  // 8 bytes with its line break
        // Flushed at once: readable while the file is still open.
        EXPECT_EQ(Lines(path), std::vector<std::string>{"{\"n\":1}"});
    }
    JsonLinesFile file(path, 30);  // the next run appends
    file.Append("{\"n\":2}");
    file.Append("{\"n\":3}");
    EXPECT_EQ(Lines(path), (std::vector<std::string>{"{\"n\":1}", "{\"n\":2}", "{\"n\":3}"}));
    file.Append("{\"n\":4}");  // 32 bytes would pass the cap: the file moves aside
    EXPECT_EQ(Lines(path), std::vector<std::string>{"{\"n\":4}"});
    EXPECT_EQ(Lines(file.OldCopyPath()),
              (std::vector<std::string>{"{\"n\":1}", "{\"n\":2}", "{\"n\":3}"}));
    for (int n = 5; n <= 8; ++n) file.Append("{\"n\":" + std::to_string(n) + "}");
    // Only one old copy: the first three lines are gone for good.
    EXPECT_EQ(Lines(file.OldCopyPath()),
              (std::vector<std::string>{"{\"n\":4}", "{\"n\":5}", "{\"n\":6}"}));
    EXPECT_EQ(Lines(path), (std::vector<std::string>{"{\"n\":7}", "{\"n\":8}"}));
    EXPECT_LE(fs::file_size(path), 30u);
    EXPECT_LE(fs::file_size(file.OldCopyPath()), 30u);
}

TEST_F(JsonLinesFileTest, RotationNeverDeletesWhatItCouldNotMove) {
    const fs::path path = dir / "engine.jsonl";
    JsonLinesFile file(path, 20);
    fs::create_directories(file.OldCopyPath());  // the old copy's name is taken
    LogCapture log;
    file.Append("{\"n\":1}");
    file.Append("{\"n\":2}");
    file.Append("{\"n\":3}");  // would rotate; cannot
    file.Append("{\"n\":4}");
    EXPECT_EQ(Lines(path), (std::vector<std::string>{"{\"n\":1}", "{\"n\":2}"}));
    EXPECT_TRUE(fs::is_directory(file.OldCopyPath()));
    EXPECT_EQ(log.Errors().size(), 1u);

    fs::remove(file.OldCopyPath());  // once it can, it rotates as usual
    file.Append("{\"n\":5}");
    EXPECT_EQ(Lines(path), std::vector<std::string>{"{\"n\":5}"});
    EXPECT_EQ(Lines(file.OldCopyPath()), (std::vector<std::string>{"{\"n\":1}", "{\"n\":2}"}));
}

// Opening a FIFO for writing would wait for a reader for ever.
TEST_F(JsonLinesFileTest, AFileThatIsNotARegularFileIsReportedOnceAndNeverBlocks) {
    const fs::path path = dir / "engine.jsonl";
    fs::create_directories(dir);
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    LogCapture log;
    JsonLinesFile file(path);
    file.Append("{\"n\":1}");
    file.Append("{\"n\":2}");
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("is a FIFO, not a regular file"), std::string::npos)
        << log.Errors()[0];
    EXPECT_TRUE(fs::is_fifo(path));
}

TEST_F(JsonLinesFileTest, ARecordAfterAPartialLineStartsALineOfItsOwn) {
    const fs::path path = dir / "engine.jsonl";
    fs::create_directories(dir);
    std::ofstream(path, std::ios::binary) << "{\"n\":1}\n{\"n\":";
    JsonLinesFile(path).Append("{\"n\":2}");
    EXPECT_EQ(Lines(path), (std::vector<std::string>{"{\"n\":1}", "{\"n\":", "{\"n\":2}"}));
}

TEST_F(JsonLinesFileTest, AFullDiskIsReportedOnceAndWritingResumesWhenThereIsRoom) {
    const fs::path path = dir / "engine.jsonl";
    JsonLinesFile file(path);
    file.Append("{\"n\":1}");
    // A file size limit fails writes the way a full disk does.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit tight = old;
    tight.rlim_cur = 12;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    LogCapture log;
    for (int n = 2; n <= 6; ++n) file.Append("{\"n\":" + std::to_string(n) + "}");
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &old), 0);
    EXPECT_EQ(log.Errors().size(), 1u);
    file.Append("{\"n\":7}");
    // What fitted of the failed line stays a line of its own; the next record follows whole.
    const auto lines = Lines(path);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.front(), "{\"n\":1}");
    EXPECT_EQ(lines.back(), "{\"n\":7}");
    EXPECT_EQ(log.Errors().size(), 1u);
}

}  // namespace
