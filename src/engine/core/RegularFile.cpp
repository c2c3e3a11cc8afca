/*
 * Opens files without blocking and accepts only regular ones, turning each failure into a message.
 * ReadText opens first and then inspects the descriptor, so the check and the read concern the
 * same file even if the path is replaced meanwhile. OpenForAppend looks at the path first for a
 * clearer message, then repeats the check on what it opened. Reading throws, while the other two
 * functions hand the reason back as text.
 */
#include "engine/core/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace RegularFile {

namespace {

std::string ErrnoText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

std::string KindOf(const struct stat& st) {
    if (S_ISDIR(st.st_mode)) return "is a directory";
    if (S_ISFIFO(st.st_mode)) return "is a FIFO, not a regular file";
    if (S_ISCHR(st.st_mode)) return "is a character device, not a regular file";
    if (S_ISBLK(st.st_mode)) return "is a block device, not a regular file";
    if (S_ISSOCK(st.st_mode)) return "is a socket, not a regular file";
    if (!S_ISREG(st.st_mode)) return "is not a regular file";
    return "";
}

std::string LimitText(std::size_t limit) {
    // Whole multiples are shown short: 8388608 gives "8 MB", while 1000 gives "1000 bytes".
    if (limit % MiB == 0) return std::to_string(limit / MiB) + " MB";
    return std::to_string(limit) + " bytes";
}

// Closes the descriptor however the reader leaves.
struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

std::string Problem(const std::filesystem::path& path) {
    struct stat st {};
    // A missing file counts as no problem. stat follows symbolic links, so a link is judged by its
    // target.
    if (::stat(path.c_str(), &st) != 0) return errno == ENOENT ? "" : ErrnoText(errno);
    return KindOf(st);
}

std::string ReadText(const std::filesystem::path& path, std::size_t limit) {
    const std::string name = path.string();
    // Non-blocking, so a FIFO with no writer opens at once and is refused below instead
    // of waiting for ever; a socket fails here.
    Fd file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (file.fd < 0) {
        // Copied at once, because building the message may overwrite errno.
        const int error = errno;
        if (error == ENXIO) throw std::runtime_error(name + ": is a socket, not a regular file");
        throw std::runtime_error(name + ": cannot open: " + ErrnoText(error));
    }
    struct stat st {};
    if (::fstat(file.fd, &st) != 0)
        throw std::runtime_error(name + ": cannot read: " + ErrnoText(errno));
    if (const std::string kind = KindOf(st); !kind.empty())
        throw std::runtime_error(name + ": " + kind);
    auto tooLarge = [&] {
        return std::runtime_error(name + ": larger than " + LimitText(limit) +
                                  ", the most this file may hold");
    };
    // Refuses an oversized file before any buffer is allocated for it.
    if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > limit) throw tooLarge();

    // Read to the end rather than trusting the size: the file may grow while we read.
    std::string text;
    // The spare byte lets the end be seen without growing: a 10-byte file gets 11 bytes, the first
    // read usually fills 10 and the next returns 0.
    text.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t done = 0;
    while (true) {
        if (done == text.size()) {
            if (text.size() > limit) throw tooLarge();
            // Growth stops one byte past the limit, just enough to notice an excess: with a limit
            // of 100, a full 11-byte buffer grows to 101, not 4118.
            text.resize(std::min(limit + 1, text.size() * 2 + 4096));
        }
        const ssize_t n = ::read(file.fd, text.data() + done, text.size() - done);
        if (n < 0) {
            // A signal interrupted the call before any data arrived, so it is simply tried again.
            if (errno == EINTR) continue;
            throw std::runtime_error(name + ": cannot read: " + ErrnoText(errno));
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
        if (done > limit) throw tooLarge();
    }
    // Cuts off the unused zero bytes of the buffer, which the search below would otherwise take
    // for NULs in the file.
    text.resize(done);
    if (const auto nul = text.find('\0'); nul != std::string::npos)
        throw NotText(name + ": holds a NUL byte at offset " + std::to_string(nul) +
                      "; it is not a text file");
    return text;
}

int OpenForAppend(const std::filesystem::path& path, std::string& error) {
    // Named first: a FIFO with no reader would only fail with "No such device or address".
    if (std::string problem = Problem(path); !problem.empty()) {
        error = std::move(problem);
        return -1;
    }
    const int fd =
        ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = errno == ENXIO ? "is a socket, not a regular file" : ErrnoText(errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // Taken before close, which may change errno.
        error = ErrnoText(errno);
        ::close(fd);
        return -1;
    }
    if (std::string kind = KindOf(st); !kind.empty()) {
        error = std::move(kind);
        ::close(fd);
        return -1;
    }
    // A regular file never blocks; blocking writes report a full disk plainly.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    // The caller owns the descriptor from here and must close it.
    return fd;
}

}  // namespace RegularFile
