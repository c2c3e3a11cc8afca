/*
 * Checks where the game looks for its data folder, using a scratch tree in the temp directory laid
 * out like an install prefix. Candidates builds the ordered list of folders, and Locate picks the
 * first that qualifies or throws when none does. MakeData turns a folder into a match by creating
 * it with a small scene.json inside.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "app/AssetLocator.h"

namespace fs = std::filesystem;

namespace {

class AssetLocatorTest : public ::testing::Test {
protected:
    // The process id keeps test processes that run side by side apart. Leftovers under the same
    // name are removed first, so a stale folder cannot satisfy a lookup.
    AssetLocatorTest()
        : root_(fs::temp_directory_path() / ("kingsway-assets-" + std::to_string(getpid()))) {
        fs::remove_all(root_);
        fs::create_directories(root_ / "prefix/bin");
    }
    ~AssetLocatorTest() override {
        // With an error_code a failed removal is not thrown; an exception leaving a destructor
        // would end the test program.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    fs::path MakeData(const fs::path& folder) {
        fs::create_directories(root_ / folder);
        std::ofstream(root_ / folder / "scene.json") << "{}";
        return root_ / folder;
    }
    std::string Bin() const { return (root_ / "prefix/bin/").string(); }
    fs::path root_;
};

TEST_F(AssetLocatorTest, PrefersTheFolderNextToTheGameThenTheInstalledOne) {
    const auto candidates = AssetLocator::Candidates(std::nullopt, Bin());
    ASSERT_GE(candidates.size(), 2u);
    EXPECT_EQ(candidates[0], root_ / "prefix/bin/assets");
    EXPECT_EQ(candidates[1], root_ / "prefix/share/kingsway");

    // The installed folder is made first and found while the one beside the game is absent; once
    // both exist, the order of the list decides.
    const fs::path installed = MakeData("prefix/share/kingsway");
    EXPECT_EQ(AssetLocator::Locate(candidates), installed);
    const fs::path beside = MakeData("prefix/bin/assets");
    EXPECT_EQ(AssetLocator::Locate(candidates), beside);
}

TEST_F(AssetLocatorTest, AFolderTheCommandLineNamesIsTheOnlyOneTried) {
    // This folder would be found by default, so the throw below shows that a named folder has no
    // fallback.
    MakeData("prefix/bin/assets");
    const fs::path named = root_ / "mine";
    const auto candidates = AssetLocator::Candidates(named, Bin());
    EXPECT_EQ(candidates, std::vector<fs::path>{named});
    EXPECT_THROW(AssetLocator::Locate(candidates), std::runtime_error);
}

TEST_F(AssetLocatorTest, TheErrorNamesEveryPlaceLookedIn) {
    const auto candidates = AssetLocator::Candidates(std::nullopt, Bin());
    try {
        AssetLocator::Locate(candidates);
        FAIL() << "found data in an empty tree";
    } catch (const std::runtime_error& e) {
        const std::string what = e.what();
        for (const fs::path& place : candidates)
            EXPECT_NE(what.find(place.string()), std::string::npos) << what;
        EXPECT_NE(what.find("--assets"), std::string::npos) << what;
        EXPECT_EQ(what.find('\n'), std::string::npos) << "one line for the trace";
    }
}

}  // namespace
