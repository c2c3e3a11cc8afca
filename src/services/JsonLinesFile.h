#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace Quillmoor {

// An append-only file of lines, flushed after every line so a crash loses nothing already
// written. When a line would take it past `maxBytes` the file is moved to "<name>.1"
// (replacing the older copy) and a fresh one is started: at most two files, each capped.
// A file that cannot be written is reported once; the game goes on without it.
class JsonLinesFile {
public:
    static constexpr std::uintmax_t kDefaultMaxBytes = 1024 * 1024;

    explicit JsonLinesFile(std::filesystem::path path, std::uintmax_t maxBytes = kDefaultMaxBytes);

    void Append(const std::string& line);

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path OldCopyPath() const;

private:
    bool Open();
    void Rotate();

    std::filesystem::path path_;
    std::uintmax_t maxBytes_;
    std::ofstream out_;
    std::uintmax_t size_ = 0;
    bool failing_ = false;
};

}  // namespace Quillmoor
