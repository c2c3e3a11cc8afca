#include "engine/prefs/JsonFilePrefsStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/TextForm.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kInts = "ints";
constexpr const char* kFloats = "floats";
constexpr const char* kStrings = "strings";

std::string ErrnoText() {
    return std::error_code(errno, std::generic_category()).message();
}

// Reads one section's entry into `out`; returns false when the entry has the wrong type.
bool ReadEntry(const std::string& section, const json& v, MemoryPrefsStore::Value& out) {
    if (section == kInts) {
        if (!v.is_number_integer()) return false;
        if (v.is_number_unsigned()) {
            auto u = v.get<uint64_t>();
            if (u > static_cast<uint64_t>(std::numeric_limits<int>::max())) return false;
            out = static_cast<int>(u);
            return true;
        }
        auto i = v.get<int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
            return false;
        out = static_cast<int>(i);
        return true;
    }
    if (section == kFloats) {
        if (!v.is_number()) return false;
        double d = v.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
        out = static_cast<float>(d);
        return true;
    }
    if (!v.is_string()) return false;
    out = v.get<std::string>();
    return true;
}

// Checks the file's shape and collects its values; returns why it is unusable, or "".
std::string ReadValues(const json& doc, std::map<std::string, MemoryPrefsStore::Value>& out) {
    if (!doc.is_object()) return "not a JSON object";
    for (const auto& [section, entries] : doc.items()) {
        if (section != kInts && section != kFloats && section != kStrings) {
            return "unknown section \"" + section + "\"";
        }
        if (!entries.is_object()) return "section \"" + section + "\" is not an object";
        for (const auto& [key, v] : entries.items()) {
            MemoryPrefsStore::Value value;
            if (!ReadEntry(section, v, value)) {
                return "\"" + key + "\" in \"" + section + "\" has the wrong type";
            }
            if (!out.emplace(key, std::move(value)).second) {
                return "\"" + key + "\" appears in more than one section";
            }
        }
    }
    return "";
}

// The float's shortest text read back as a double keeps the file readable (0.3, not
// 0.30000001192092896); the exact double is the fallback when that would not read back.
double FloatForJson(float f) {
    double shortest = std::strtod(text::ToText(f).c_str(), nullptr);
    return static_cast<float>(shortest) == f ? shortest : static_cast<double>(f);
}

bool WriteAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

JsonFilePrefsStore::JsonFilePrefsStore(fs::path folder, std::string fileName)
    : folder_(std::move(folder)), path_(folder_ / fileName) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) {
        Log::Error("Cannot create the preferences folder {0}: {1}", folder_.string(), ec.message());
        saveFailing_ = true;
        return;
    }
    Load();
}

JsonFilePrefsStore::~JsonFilePrefsStore() {
    Flush();
}

void JsonFilePrefsStore::Load() {
    std::error_code ec;
    // Left by a save that was killed before its rename; the real file is still whole.
    fs::path temp = path_;
    temp += ".tmp";
    if (fs::is_regular_file(fs::symlink_status(temp, ec))) fs::remove(temp, ec);

    const fs::file_status status = fs::status(path_, ec);
    if (fs::is_directory(status)) {
        Unusable("is a directory");
        return;
    }
    if (ec) {
        if (ec == std::errc::no_such_file_or_directory) return;  // first run: defaults
        Unusable("cannot be read (" + ec.message() + ")");
        return;
    }
    if (!fs::exists(status)) return;
    errno = 0;
    std::ifstream in(path_, std::ios::binary);
    if (!in.is_open()) {
        Unusable("cannot be read (" + ErrnoText() + ")");
        return;
    }
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        Unusable("cannot be read (" + ErrnoText() + ")");
        return;
    }
    json doc = json::parse(content, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        SetAside("not valid JSON");
        return;
    }
    std::map<std::string, Value> values;
    std::string problem = ReadValues(doc, values);
    if (!problem.empty()) {
        SetAside(problem);
        return;
    }
    ReplaceAll(std::move(values));
}

void JsonFilePrefsStore::SetAside(const std::string& reason) {
    std::error_code ec;
    fs::path aside;
    // Never over an earlier one: each is somebody's lost settings.
    for (int n = 1;; ++n) {
        aside = path_;
        aside += ".corrupt-" + std::to_string(n);
        if (!fs::exists(aside, ec)) break;
    }
    if (!ec) fs::rename(path_, aside, ec);
    if (ec) {
        Log::Error(
            "Preferences file {0} is unusable ({1}) and could not be moved aside ({2}); "
            "starting from defaults",
            path_.string(), reason, ec.message());
    } else {
        Log::Error("Preferences file {0} is unusable ({1}); kept as {2}, starting from defaults",
                   path_.string(), reason, aside.filename().string());
    }
}

void JsonFilePrefsStore::Unusable(const std::string& reason) {
    // Nothing is moved or overwritten: the file may hold settings we just cannot reach.
    Log::Error("Preferences file {0} {1}; starting from defaults, and nothing is saved this run",
               path_.string(), reason);
    saveDisabled_ = true;
}

void JsonFilePrefsStore::Flush() {
    if (!dirty_) return;
    dirty_ = false;
    if (saveDisabled_) return;
    std::string problem = Save();
    if (problem.empty()) {
        saveFailing_ = false;
        return;
    }
    if (!saveFailing_) {
        Log::Error(
            "Cannot save the preferences file {0}: {1}; changes are kept until the next "
            "save",
            path_.string(), problem);
    }
    saveFailing_ = true;
}

std::string JsonFilePrefsStore::Save() const {
    json ints = json::object(), floats = json::object(), strings = json::object();
    for (const auto& [key, value] : Values()) {
        if (const int* i = std::get_if<int>(&value)) {
            ints[key] = *i;
        } else if (const float* f = std::get_if<float>(&value)) {
            // JSON has no NaN or infinity; writing one would make the whole file unreadable.
            if (std::isfinite(*f)) {
                floats[key] = FloatForJson(*f);
            } else {
                Log::Error("Preference {0} is not a finite number ({1}) and is not saved", key, *f);
            }
        } else {
            strings[key] = std::get<std::string>(value);
        }
    }
    json doc = {{kInts, ints}, {kFloats, floats}, {kStrings, strings}};
    // Invalid UTF-8 in a string is replaced rather than thrown on.
    std::string data = doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";

    std::error_code ec;
    fs::create_directories(folder_, ec);  // the folder may have been removed while running
    if (ec) return "cannot create the folder: " + ec.message();

    fs::path temp = path_;
    temp += ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return "cannot create " + temp.filename().string() + ": " + ErrnoText();
    std::string problem;
    if (!WriteAll(fd, data)) {
        problem = "cannot write " + temp.filename().string() + ": " + ErrnoText();
    } else if (::fsync(fd) != 0) {
        problem = "cannot sync " + temp.filename().string() + ": " + ErrnoText();
    }
    if (::close(fd) != 0 && problem.empty()) {
        problem = "cannot close " + temp.filename().string() + ": " + ErrnoText();
    }
    if (problem.empty() && ::rename(temp.c_str(), path_.c_str()) != 0) {
        problem = "cannot replace " + path_.filename().string() + ": " + ErrnoText();
    }
    if (!problem.empty()) {
        ::unlink(temp.c_str());
        return problem;
    }
    // Make the rename itself durable; a failure here loses nothing already on disk.
    int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return "";
}
