#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

// A text file shipped with the game (the level file, a language file): its name, used in
// messages, and its whole text.
struct TextAsset {
    std::string name;
    std::string text;

    // Reads the file at `path`; the asset is named after the file ("levels.json").
    static TextAsset FromFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        if (!in) throw std::runtime_error("cannot open " + path.string());
        std::ostringstream text;
        text << in.rdbuf();
        if (in.bad()) throw std::runtime_error("cannot read " + path.string());
        return {path.filename().string(), text.str()};
    }
};
