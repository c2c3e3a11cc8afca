#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Finds the game's data folder (scene data, levels, languages, sounds, fonts) wherever the
// game was started from: the folder the command line names, else `assets` next to the
// executable (a build tree or an unpacked copy), else the installed data folder.
class AssetLocator {
public:
    // The folders to try, in order. With `given` (--assets DIR) only that one: a folder the
    // player names is never swapped for another behind their back.
    static std::vector<std::filesystem::path> Candidates(
        const std::optional<std::filesystem::path>& given, const std::string& executableFolder);

    // The first candidate that holds the data; throws std::runtime_error naming every
    // place looked in when none does.
    static std::filesystem::path Locate(const std::vector<std::filesystem::path>& candidates);

    // Whether `folder` holds the game's data.
    static bool HoldsAssets(const std::filesystem::path& folder);
};
