#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "engine/core/RegularFile.h"

// A text file shipped with the game (the level file, a language file): its name, used in
// messages, and its whole text.
struct TextAsset {
    std::string name;
    std::string text;

    // Reads the regular file at `path`, at most `limit` bytes; the asset is named after the
    // file ("levels.json"). Throws std::runtime_error naming the path and why ("is a
    // directory", "is a FIFO, not a regular file", "Permission denied", too large).
    static TextAsset FromFile(const std::filesystem::path& path,
                              std::size_t limit = RegularFile::LEVEL_FILE_LIMIT) {
        return {path.filename().string(), RegularFile::ReadText(path, limit)};
    }
};
