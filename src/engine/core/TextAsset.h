#pragma once

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>

// A text file shipped with the game (the level file, a language file): its name, used in
// messages, and its whole text.
struct TextAsset {
    std::string name;
    std::string text;

    // Reads the file at `path`; the asset is named after the file ("levels.json"). Throws
    // std::runtime_error naming the path and why ("is a directory", "Permission denied").
    static TextAsset FromFile(const std::filesystem::path& path) {
        std::error_code ec;
        // A directory opens like a file here and reads as nothing.
        if (std::filesystem::is_directory(path, ec))
            throw std::runtime_error(path.string() + ": is a directory");
        errno = 0;
        std::ifstream in(path, std::ios::binary);
        if (!in) throw std::runtime_error(path.string() + ": cannot open: " + Reason());
        std::ostringstream text;
        text << in.rdbuf();
        if (in.bad()) throw std::runtime_error(path.string() + ": cannot read: " + Reason());
        return {path.filename().string(), text.str()};
    }

private:
    static std::string Reason() {
        return errno != 0 ? std::generic_category().message(errno) : "unknown error";
    }
};
