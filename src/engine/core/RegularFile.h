#pragma once

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>

// Every file the game or its tools read goes through here: it must be a regular file (a
// FIFO, a device or a socket would block or never end), it is opened without blocking,
// and it is read only up to a size that fits its kind. Each refusal is one
// std::runtime_error naming the path and why.
namespace RegularFile {

constexpr std::size_t MiB = 1024 * 1024;
// The shipped level file is a few kB; this leaves room for thousands of levels.
constexpr std::size_t LEVEL_FILE_LIMIT = 8 * MiB;
// prefs.json, build.json, scene.json, language files.
constexpr std::size_t SETTINGS_FILE_LIMIT = 1 * MiB;
// A headless or window script.
constexpr std::size_t SCRIPT_FILE_LIMIT = 1 * MiB;

// A file that is there and readable, but holds a NUL byte: damaged rather than unreadable.
struct NotText : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The whole text of `path`, at most `limit` bytes. A text file with a NUL byte is
// refused too: JSON readers stop there and would drop the rest without a word.
std::string ReadText(const std::filesystem::path& path, std::size_t limit);

// Why `path` cannot be read as a regular file ("is a FIFO, not a regular file"), or ""
// when it can or does not exist. Used where a missing file is normal.
std::string Problem(const std::filesystem::path& path);

// Opens `path` for appending (created when missing; readable too, for a look at what is
// there) and returns the descriptor, or -1 with `error` set. A path that names anything but a
// regular file is refused.
int OpenForAppend(const std::filesystem::path& path, std::string& error);

}  // namespace RegularFile
