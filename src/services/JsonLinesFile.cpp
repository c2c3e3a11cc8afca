/*
 * Appends lines through a POSIX descriptor that is opened on demand and kept open between calls.
 * Append opens the file, rotates it if the line would pass the limit, then writes until every byte
 * is out. The size and line-end fields mirror the file and are read afresh whenever Open gets a
 * new descriptor, which is why a failed write closes the file. The failing flag reduces a run of
 * failures to one error line, and the next success clears it.
 */
#include "services/JsonLinesFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"

namespace Quillmoor {

namespace {

std::string ErrnoText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

}  // namespace

JsonLinesFile::JsonLinesFile(std::filesystem::path path, std::uintmax_t maxBytes)
    : path_(std::move(path)), maxBytes_(maxBytes) {}

JsonLinesFile::~JsonLinesFile() {
    Close();
}

std::filesystem::path JsonLinesFile::OldCopyPath() const {
    std::filesystem::path old = path_;
    old += ".1";
    return old;
}

void JsonLinesFile::Fail(const std::string& why) {
    if (!failing_)
        Log::Error("Cannot write {0} ({1}); its events are not kept", path_.string(), why);
    failing_ = true;
}

void JsonLinesFile::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool JsonLinesFile::Open() {
    if (fd_ >= 0) return true;
    std::error_code ec;
    // The error code is ignored here: if the folder is missing, the open below fails and reports
    // it.
    std::filesystem::create_directories(path_.parent_path(), ec);
    std::string error;
    fd_ = RegularFile::OpenForAppend(path_, error);
    if (fd_ < 0) {
        Fail(error);
        return false;
    }
    struct stat st {};
    size_ = ::fstat(fd_, &st) == 0 && st.st_size > 0 ? static_cast<std::uintmax_t>(st.st_size) : 0;
    // A run killed mid-line (or a full disk) may have left a partial last line: the next
    // record then starts with a line break of its own.
    char last = '\n';
    // Looks at the byte at offset size_ - 1. If it cannot be read, it counts as a line break, so
    // no extra one is added.
    if (size_ > 0 && ::pread(fd_, &last, 1, static_cast<off_t>(size_ - 1)) != 1) last = '\n';
    endsWithNewline_ = last == '\n';
    return true;
}

bool JsonLinesFile::Rotate() {
    // Must come before the next Open, which returns early while a descriptor is held; writes would
    // otherwise follow the renamed file.
    Close();
    std::error_code ec;
    std::filesystem::rename(path_, OldCopyPath(), ec);
    if (ec) {
        // Keep the file whole rather than delete what we could not move.
        Fail("cannot move it to " + OldCopyPath().filename().string() + ": " + ec.message());
        return false;
    }
    size_ = 0;
    return true;
}

void JsonLinesFile::Append(const std::string& line) {
    if (!Open()) return;
    const std::uintmax_t bytes = line.size() + 1;
    // With a limit of 100 and 90 bytes present, a 9-character line plus its break makes 100 and
    // fits; a 10-character one rotates. An empty file is not rotated, so an overlong line is still
    // written.
    if (size_ > 0 && size_ + bytes > maxBytes_) {
        if (!Rotate() || !Open()) return;
    }
    std::string data;
    if (size_ > 0 && !endsWithNewline_) data += '\n';
    data += line;
    data += '\n';
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd_, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Saved before Close, which may overwrite errno. A write of 0 bytes sets no errno, so
            // it is reported as a full disk.
            const int error = n < 0 ? errno : ENOSPC;
            size_ += done;
            Close();  // opened afresh next time, partial line and all
            Fail(ErrnoText(error));
            return;
        }
        done += static_cast<size_t>(n);
    }
    size_ += done;
    endsWithNewline_ = true;
    if (failing_) Log::Info("Writing {0} again", path_.string());
    failing_ = false;
}

}  // namespace Quillmoor
