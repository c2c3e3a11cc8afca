#include "services/JsonLinesFile.h"

#include "engine/core/Log.h"

namespace Quillmoor {

JsonLinesFile::JsonLinesFile(std::filesystem::path path, std::uintmax_t maxBytes)
    : path_(std::move(path)), maxBytes_(maxBytes) {}

std::filesystem::path JsonLinesFile::OldCopyPath() const {
    std::filesystem::path old = path_;
    old += ".1";
    return old;
}

bool JsonLinesFile::Open() {
    if (out_.is_open()) return true;
    std::error_code ec;
    std::filesystem::create_directories(path_.parent_path(), ec);
    out_.open(path_, std::ios::binary | std::ios::app);
    if (!out_) {
        if (!failing_) Log::Error("Cannot write {0}; its events are not kept", path_.string());
        failing_ = true;
        out_.close();
        out_.clear();
        return false;
    }
    failing_ = false;
    const std::uintmax_t size = std::filesystem::file_size(path_, ec);
    size_ = ec ? 0 : size;
    return true;
}

void JsonLinesFile::Rotate() {
    out_.close();
    std::error_code ec;
    std::filesystem::rename(path_, OldCopyPath(), ec);
    if (ec) std::filesystem::remove(path_, ec);  // never let the file grow past its cap
    size_ = 0;
}

void JsonLinesFile::Append(const std::string& line) {
    if (!Open()) return;
    const std::uintmax_t bytes = line.size() + 1;
    if (size_ > 0 && size_ + bytes > maxBytes_) {
        Rotate();
        if (!Open()) return;
    }
    out_ << line << '\n';
    out_.flush();
    if (!out_) {
        if (!failing_) Log::Error("Cannot write {0}; its events are not kept", path_.string());
        failing_ = true;
        out_.close();
        out_.clear();
        return;
    }
    size_ += bytes;
}

}  // namespace Quillmoor
