#include "engine/prefs/JsonFilePrefsStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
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

// Collects the file's values. One entry of the wrong type, out of its range or in an
// unknown section is dropped alone with one log line naming it, so that one bad value
// never costs the player the rest (progress first of all). Returns why the file as a
// whole is unusable, or "".
std::string ReadValues(const json& doc, const fs::path& file,
                       const std::map<std::string, JsonFilePrefsStore::KeyRule>& rules,
                       std::map<std::string, MemoryPrefsStore::Value>& out) {
    if (!doc.is_object()) return "not a JSON object";
    auto drop = [&](const std::string& what) {
        Log::Warning("Preferences file {0}: {1}; dropped, the other settings are kept",
                     file.string(), what);
    };
    for (const auto& [section, entries] : doc.items()) {
        if (section != kInts && section != kFloats && section != kStrings) {
            drop("unknown section \"" + section + "\"");
            continue;
        }
        if (!entries.is_object()) {
            drop("section \"" + section + "\" is not an object");
            continue;
        }
        for (const auto& [key, v] : entries.items()) {
            const std::string name = "\"" + key + "\" in \"" + section + "\"";
            MemoryPrefsStore::Value value;
            if (!ReadEntry(section, v, value)) {
                drop(name + " has the wrong type");
                continue;
            }
            if (auto rule = rules.find(key); rule != rules.end()) {
                const JsonFilePrefsStore::KeyRule& r = rule->second;
                const bool kindOk = (r.kind == JsonFilePrefsStore::KeyRule::Int &&
                                     std::holds_alternative<int>(value)) ||
                                    (r.kind == JsonFilePrefsStore::KeyRule::Float &&
                                     std::holds_alternative<float>(value)) ||
                                    (r.kind == JsonFilePrefsStore::KeyRule::String &&
                                     std::holds_alternative<std::string>(value));
                if (!kindOk) {
                    drop(name + " has the wrong type");
                    continue;
                }
                double number = 0.0;
                if (const int* i = std::get_if<int>(&value)) number = *i;
                if (const float* f = std::get_if<float>(&value)) number = *f;
                if (r.kind != JsonFilePrefsStore::KeyRule::String &&
                    (number < r.min || number > r.max)) {
                    drop(name + " is " + v.dump() + ", outside " + text::ToText(r.min) + " to " +
                         text::ToText(r.max));
                    continue;
                }
            }
            if (!out.emplace(key, std::move(value)).second) {
                drop(name + " appears in more than one section");
                continue;
            }
        }
    }
    return "";
}

// A number no type can hold (1e309, -1e400) makes the JSON reader refuse the whole file;
// written as null instead, it is one value of the wrong type, dropped alone.
std::string WithoutOverflowingNumbers(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    bool inString = false;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (inString) {
            out += c;
            if (c == '\\' && i + 1 < text.size()) out += text[++i];
            else if (c == '"') inString = false;
            ++i;
            continue;
        }
        if (c == '"') inString = true;
        if (c != '-' && (c < '0' || c > '9')) {
            out += c;
            ++i;
            continue;
        }
        size_t end = i + 1;
        while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) ||
                                     text[end] == '.' || text[end] == 'e' || text[end] == 'E' ||
                                     text[end] == '+' || text[end] == '-'))
            ++end;
        const std::string number = text.substr(i, end - i);
        const double value = std::strtod(number.c_str(), nullptr);
        out += std::isfinite(value) ? number : std::string("null");
        i = end;
    }
    return out;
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
    : JsonFilePrefsStore(std::move(folder), {}, std::move(fileName)) {}

JsonFilePrefsStore::JsonFilePrefsStore(fs::path folder, std::map<std::string, KeyRule> rules,
                                       std::string fileName)
    : folder_(std::move(folder)), path_(folder_ / fileName), rules_(std::move(rules)) {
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
    // The last chance for what earlier saves could not write.
    if (dirty_) Write();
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
    std::string content;
    try {
        content = RegularFile::ReadText(path_, RegularFile::SETTINGS_FILE_LIMIT);
    } catch (const RegularFile::NotText&) {
        SetAside("holds a NUL byte");  // damaged, like a file that is not JSON
        return;
    } catch (const std::exception& e) {
        // The message starts with the path; the line names it once.
        std::string why = e.what();
        if (why.rfind(path_.string() + ": ", 0) == 0) why.erase(0, path_.string().size() + 2);
        Unusable(why);
        return;
    }
    // Somebody locked it on purpose (no write bit, even where the superuser could write
    // anyway), or it sits on a read-only disk: read it, never replace it.
    const auto perms = fs::status(path_, ec).permissions();
    const bool noWriteBit = !ec && (perms & (fs::perms::owner_write | fs::perms::group_write |
                                             fs::perms::others_write)) == fs::perms::none;
    if (noWriteBit || (::access(path_.c_str(), W_OK) != 0 && errno == EROFS)) readOnly_ = true;
    json doc = json::parse(WithoutOverflowingNumbers(content), nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        SetAside("not valid JSON");
        return;
    }
    std::map<std::string, Value> values;
    std::string problem = ReadValues(doc, path_, rules_, values);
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

static double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void JsonFilePrefsStore::Flush() {
    if (!dirty_) return;
    if (saveFailing_ && !changedSinceFailure_ && SteadySeconds() - failedAt_ < kRetrySeconds)
        return;
    Write();
}

void JsonFilePrefsStore::Write() {
    if (saveDisabled_) {
        dirty_ = false;
        return;
    }
    if (readOnly_) {
        Log::Error("Preferences file {0} is read-only; it is left as it is, and changes are not "
                   "saved this run",
                   path_.string());
        saveDisabled_ = true;
        dirty_ = false;
        return;
    }
    std::string problem = Save();
    changedSinceFailure_ = false;
    if (problem.empty()) {
        dirty_ = false;
        saveFailing_ = false;
        return;
    }
    failedAt_ = SteadySeconds();
    if (!saveFailing_) {
        Log::Error(
            "Cannot save the preferences file {0}: {1}; changes are kept and saved again "
            "until it works",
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

    // A symlinked prefs.json (settings kept elsewhere) is written where it points; the
    // link itself stays.
    fs::path target = path_;
    if (fs::is_symlink(fs::symlink_status(path_, ec))) {
        const fs::path resolved = fs::weakly_canonical(path_, ec);
        if (ec) return "cannot follow the link: " + ec.message();
        target = resolved;
    }
    fs::path temp = target;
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
    if (problem.empty() && ::rename(temp.c_str(), target.c_str()) != 0) {
        problem = "cannot replace " + target.filename().string() + ": " + ErrnoText();
    }
    if (!problem.empty()) {
        ::unlink(temp.c_str());
        return problem;
    }
    // Make the rename itself durable; a failure here loses nothing already on disk.
    int dir = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return "";
}
