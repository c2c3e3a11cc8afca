#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace Quillmoor {

// An append-only file of lines, written through at every line so a crash loses nothing
// already written. When a line would take it past `maxBytes` the file is moved to
// "<name>.1" (replacing the older copy) and a fresh one is started: at most two files, each
// capped. Nothing else is ever deleted: when the move fails (the old copy's name is taken
// by a directory, say) the line waits for the next try. A file that ends in a partial line
// gets a line break before the next record. A write that fails is reported once, however
// often it fails again, and tried again with the next line; the game goes on without it.
class JsonLinesFile {
public:
    static constexpr std::uintmax_t kDefaultMaxBytes = 1024 * 1024;

    explicit JsonLinesFile(std::filesystem::path path, std::uintmax_t maxBytes = kDefaultMaxBytes);
    ~JsonLinesFile();
    JsonLinesFile(const JsonLinesFile&) = delete;
    JsonLinesFile& operator=(const JsonLinesFile&) = delete;

    void Append(const std::string& line);

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path OldCopyPath() const;

private:
    bool Open();
    void Close();
    bool Rotate();
    // Logs the first failure of a run of them.
    void Fail(const std::string& why);

    std::filesystem::path path_;
    std::uintmax_t maxBytes_;
    int fd_ = -1;
    std::uintmax_t size_ = 0;
    bool endsWithNewline_ = true;
    bool failing_ = false;
};

}  // namespace Quillmoor
