#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

}  // namespace
