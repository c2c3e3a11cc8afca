/*
 * Keeps the player's levels in memory and mirrors them to one JSON file. The constructor loads the
 * file, sorting its records into usable levels and refused ones held as raw JSON; each edit then
 * changes the list first and has Save rewrite the whole file from both. A failed write leaves the
 * change in memory and its reason in writeProblem_, which is what Retry looks at. An empty path_
 * turns saving off, and readOnly_ blocks it while the levels can still be changed in memory. The
 * draft has a file of its own and depends on the folder alone.
 */
#include "editor/MyLevels.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "editor/LevelJson.h"
#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "level/JsonFields.h"
#include "level/Utf8.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

constexpr int kFileVersion = 1;

json ToJson(const MyLevels::Entry& entry) {
    json j = LevelToJson(entry.level.ToLevel(entry.id));
    j["name"] = entry.name;
    // A par of 0 means not known and is left out of the record; reading a record without one gives
    // 0 again.
    if (entry.par > 0) j["par"] = entry.par;
    return j;
}

// Good only straight after the failing call: a later close or unlink may change errno.
std::string ErrnoText() {
    return std::strerror(errno);
}

// Temp file, flush to disk, rename over the old one: a crash at any point leaves a whole
// file, the old or the new.
std::string WriteAtomically(const fs::path& folder, const fs::path& path, const std::string& data) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return "cannot create the folder: " + ec.message();
    // The temp file sits beside its target because rename cannot move a file across file systems.
    // O_TRUNC below empties one left behind by an earlier crash.
    fs::path temp = path;
    temp += ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return "cannot create " + temp.filename().string() + ": " + ErrnoText();
    std::string problem;
    // write may take less than it was offered: if 4,096 of 10,000 bytes go out, the next round
    // offers the remaining 5,904 from offset 4,096.
    for (std::size_t done = 0; done < data.size() && problem.empty();) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // Zero counts as a failure too, otherwise the loop could spin without getting anywhere.
        if (n <= 0)
            problem = "cannot write " + temp.filename().string() + ": " + ErrnoText();
        else
            done += static_cast<std::size_t>(n);
    }
    // The data must be on disk before the rename, or a crash could leave the new name on an
    // incomplete file.
    if (problem.empty() && ::fsync(fd) != 0)
        problem = "cannot sync " + temp.filename().string() + ": " + ErrnoText();
    // Closed on failure as well, so the descriptor does not leak; the first problem is the one
    // reported.
    if (::close(fd) != 0 && problem.empty())
        problem = "cannot close " + temp.filename().string() + ": " + ErrnoText();
    if (problem.empty() && ::rename(temp.c_str(), path.c_str()) != 0)
        problem = "cannot replace " + path.filename().string() + ": " + ErrnoText();
    if (!problem.empty()) {
        ::unlink(temp.c_str());
        return problem;
    }
    // Syncing the folder makes the rename itself last through a power cut. A failure here is not
    // reported, as the new file is already in place.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return "";
}

}  // namespace

MyLevels::MyLevels(fs::path folder) : folder_(std::move(folder)) {
    if (folder_.empty()) return;
    path_ = folder_ / FILE_NAME;
    Load();
}

void MyLevels::Load() {
    std::error_code ec;
    // No file yet is the normal first start: the list stays empty and ids begin at 1.
    if (!fs::exists(path_, ec)) return;
    std::string why;
    try {
        // A FIFO or device under this name would block the start; a huge file would eat
        // memory: the same reader and limit as the shipped level file.
        const json root = json::parse(RegularFile::ReadText(path_, FILE_LIMIT));
        // What is thrown here condemns the whole file, which is then set aside below. Trouble in a
        // single record is caught inside ReadEntries and does not get this far.
        if (!root.is_object()) throw std::runtime_error("is not a JSON object");
        const int version = json_fields::Int(root, "version");
        if (version != kFileVersion)
            throw std::runtime_error("has version " + std::to_string(version));
        const json& records = json_fields::Required(root, "levels");
        if (!records.is_array()) throw std::runtime_error("has no list of levels");
        ReadEntries(records, "levels");
        // Records refused in earlier runs are carried along without another try; Save writes the
        // file anew, so leaving them out here would lose them.
        if (const json* aside = json_fields::Optional(root, "setAside"); aside && aside->is_array())
            for (const json& e : *aside) aside_.push_back(e);
        // The next id is at least past every id read; a bad or spent one is worked out anew.
        long long next = 1;
        // MAX_ID + 1 is accepted because it is the value that says every id is spent. The range is
        // tested as long long, before the cast to int.
        if (const json* n = json_fields::Optional(root, "nextId");
            n != nullptr && n->is_number_integer() && n->get<long long>() > 0 &&
            n->get<long long>() <= static_cast<long long>(MAX_ID) + 1)
            next = n->get<long long>();
        // With a stored nextId of 5 and levels 3 and 9, the next id becomes 10.
        for (const Entry& e : levels_) next = std::max(next, static_cast<long long>(e.id) + 1);
        nextId_ = static_cast<int>(next);
        // Somebody locked it on purpose, or it sits on a read-only disk: never replaced.
        const auto perms = fs::status(path_, ec).permissions();
        // Read-only means that no write bit is set for owner, group or others; one of the three is
        // enough to allow saving.
        if (!ec && (perms & (fs::perms::owner_write | fs::perms::group_write |
                             fs::perms::others_write)) == fs::perms::none)
            readOnly_ = true;
        // Only EROFS counts here; access refused for another reason does not mark the file
        // read-only.
        if (::access(path_.c_str(), W_OK) != 0 && errno == EROFS) readOnly_ = true;
        if (readOnly_)
            Log::Error("My levels file {0} is read-only; levels changed now are kept until the "
                       "game closes",
                       path_.string());
        return;
    } catch (const std::exception& e) {
        why = e.what();
    }
    // Drops whatever was read before the exception, so the store really starts empty.
    levels_.clear();
    aside_.clear();
    // Kept aside, never overwritten: the player's levels may still be read out of it.
    fs::path aside = path_;
    // Takes the first free number, since rename would replace a file already kept under that name.
    for (int n = 1;; ++n) {
        aside = path_;
        aside += ".unreadable-" + std::to_string(n);
        if (!fs::exists(aside, ec)) break;
    }
    fs::rename(path_, aside, ec);
    if (ec) {
        // Saving now would replace the only copy: keep this run's levels in memory.
        Log::Error(
            "My levels file {0} cannot be read ({1}) nor set aside ({2}); levels made now "
            "are not kept",
            path_.string(), why, ec.message());
        // An empty path makes Save do nothing and Persistent() return false. Drafts are still
        // kept, as they go by folder_.
        path_.clear();
        return;
    }
    Log::Error("My levels file {0} cannot be read ({1}); it is kept as {2}, starting empty",
               path_.string(), why, aside.filename().string());
}

// Each record is read in its own try block: success ends in `continue`, while an exception falls
// through to the part that logs the record and keeps it. `field` serves only to name the list in
// the log.
void MyLevels::ReadEntries(const json& records, const char* field) {
    for (std::size_t i = 0; i < records.size(); ++i) {
        const json& record = records[i];
        std::string why;
        try {
            if (!record.is_object()) throw std::runtime_error("is not an object");
            const json* idField = json_fields::Optional(record, "id");
            if (idField == nullptr || !idField->is_number_integer() ||
                idField->get<long long>() < 1 || idField->get<long long>() > MAX_ID)
                throw std::runtime_error("has no id from 1 to " + std::to_string(MAX_ID));
            Entry entry;
            entry.id = static_cast<int>(idField->get<long long>());
            // The first record with an id wins and the later one is set aside.
            if (Find(entry.id) != nullptr)
                throw std::runtime_error("repeats id " + std::to_string(entry.id));
            // Counts the levels accepted so far, not the position in the list, so refused records
            // use up no places.
            if (levels_.size() >= MAX_LEVELS)
                throw std::runtime_error("is past the " + std::to_string(MAX_LEVELS) +
                                         " levels My levels holds");
            LevelModel model;
            from_json(record, model);
            entry.level = EditableLevel::FromLevel(model);
            entry.name = CleanName(json_fields::String(record, "name"));
            // A level whose name cannot be used is still kept, under its id: "#7" for id 7.
            if (entry.name.empty()) entry.name = "#" + std::to_string(entry.id);
            // A par that is no number of moves is not known; the level itself is kept.
            if (const json* par = json_fields::Optional(record, "par");
                par != nullptr && par->is_number_integer() && par->get<long long>() >= 1 &&
                par->get<long long>() <= MAX_PAR)
                entry.par = static_cast<int>(par->get<long long>());
            levels_.push_back(std::move(entry));
            continue;
        } catch (const EditRefused& e) {
            why = std::string("cannot be edited: ") + e.what();
        } catch (const std::exception& e) {
            why = e.what();
        }
        // Named as the player knows it, where the entry has a name.
        std::string name;
        // The name is looked up again because the exception may have come before it was read, or
        // the record may not even be an object.
        if (record.is_object())
            if (const auto it = record.find("name"); it != record.end() && it->is_string())
                if (const std::string clean = CleanName(it->get<std::string>()); !clean.empty())
                    name = "\"" + clean + "\"";
        Log::Error("My levels file {0}: entry {1}{2} of \"{3}\" {4}; it is kept aside in the file",
                   path_.string(), i, name.empty() ? "" : " (" + name + ")", field, why);
        // Reads like "\"Maze\" repeats id 7", or "entry 3 is not an object" when there is no
        // usable name.
        refused_.push_back((name.empty() ? "entry " + std::to_string(i) : name) + " " + why);
        aside_.push_back(record);
    }
}

void MyLevels::Save() {
    if (path_.empty()) return;
    if (readOnly_) {
        writeProblem_ = path_.filename().string() + " is read-only";
        return;
    }
    json levels = json::array();
    for (const Entry& e : levels_) levels.push_back(ToJson(e));
    json root = {{"version", kFileVersion}, {"nextId", nextId_}, {"levels", levels}};
    if (!aside_.empty()) root["setAside"] = aside_;
    // A symlinked file (levels kept elsewhere) is written where it points; the link stays.
    fs::path target = path_;
    std::error_code ec;
    // Renaming onto the link would replace the link itself, so the file it points to becomes the
    // target, and the temp file is made in that file's folder.
    if (fs::is_symlink(fs::symlink_status(path_, ec))) {
        const fs::path resolved = fs::weakly_canonical(path_, ec);
        if (ec) {
            writeProblem_ = "cannot follow the link " + path_.string() + ": " + ec.message();
            Log::Error("Cannot save my levels: {0}", writeProblem_);
            return;
        }
        target = resolved;
    }
    // The replace handler puts a substitute character where text is not valid UTF-8; by default
    // dump would throw, and the save would be lost.
    const std::string problem =
        WriteAtomically(target.parent_path(), target,
                        root.dump(1, ' ', false, json::error_handler_t::replace) + "\n");
    // Reported once while it lasts, not at every change.
    if (!problem.empty() && writeProblem_.empty())
        Log::Error("Cannot save my levels to {0}: {1}; they are kept in memory and saved again",
                   target.string(), problem);
    // Assigned after the test above, which needs the previous state. A successful save stores an
    // empty string, which ends the pending state and lets the next failure be logged.
    writeProblem_ = problem;
}

void MyLevels::Retry() {
    if (!writeProblem_.empty() && !readOnly_) Save();
}

// The pointer leads into levels_, so it holds only until a level is added or deleted.
const MyLevels::Entry* MyLevels::Find(int id) const {
    for (const Entry& e : levels_)
        if (e.id == id) return &e;
    return nullptr;
}

MyLevels::Entry* MyLevels::FindMutable(int id) {
    return const_cast<Entry*>(Find(id));
}

// Nothing keeps two levels from sharing a name; the first in the list is returned. A name that
// cleans to nothing finds no level, because stored names are not empty.
const MyLevels::Entry* MyLevels::FindByName(const std::string& name) const {
    const std::string clean = CleanName(name);
    for (const Entry& e : levels_)
        if (e.name == clean) return &e;
    return nullptr;
}

// "  My level\n" becomes "My level", while "a\tb" gives an empty string: white space is trimmed at
// the ends, but a control character inside rejects the whole name.
std::string MyLevels::CleanName(const std::string& name) {
    const auto first = name.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    std::string out = name.substr(first, name.find_last_not_of(" \t\r\n") - first + 1);
    // Without the cast, bytes of non-ASCII letters would be negative where char is signed, and
    // such names would be refused.
    for (char c : out)
        if (static_cast<unsigned char>(c) < 0x20) return "";
    if (Utf8::Characters(out).size() > MAX_NAME) return "";
    return out;
}

std::string MyLevels::Add(const std::string& name, const EditableLevel& level, int* id,
                          int par) {
    const std::string clean = CleanName(name);
    if (clean.empty()) return "a name is 1 to 40 characters on one line";
    if (levels_.size() >= MAX_LEVELS) return "my levels are full";
    if (nextId_ > MAX_ID) return "every level id has been used";
    // Giving out MAX_ID leaves nextId_ one past it, which the test above then refuses. A par
    // outside 1 to MAX_PAR is stored as not known.
    levels_.push_back({nextId_++, clean, level, par > 0 && par <= MAX_PAR ? par : 0});
    if (id != nullptr) *id = levels_.back().id;
    Save();
    return "";
}

std::string MyLevels::Replace(int id, const EditableLevel& level, int par) {
    Entry* entry = FindMutable(id);
    if (entry == nullptr) return "no level " + std::to_string(id);
    entry->level = level;
    // The old par belonged to the old board, so it is not kept when the caller passes none.
    entry->par = par > 0 && par <= MAX_PAR ? par : 0;
    Save();
    return "";
}

std::string MyLevels::Rename(int id, const std::string& name) {
    Entry* entry = FindMutable(id);
    if (entry == nullptr) return "no level " + std::to_string(id);
    // Checked before the entry is touched, so a refused name leaves the old one in place.
    const std::string clean = CleanName(name);
    if (clean.empty()) return "a name is 1 to 40 characters on one line";
    entry->name = clean;
    Save();
    return "";
}

// nextId_ is not lowered: after level 9 is deleted, the next one added still gets 10. This is why
// the file stores the counter and does not rely on the ids left in it.
std::string MyLevels::Delete(int id) {
    if (std::erase_if(levels_, [id](const Entry& e) { return e.id == id; }) == 0)
        return "no level " + std::to_string(id);
    Save();
    return "";
}

std::optional<MyLevels::Draft> MyLevels::LoadDraft() const {
    if (folder_.empty()) return std::nullopt;
    const fs::path path = folder_ / DRAFT_NAME;
    std::error_code ec;
    if (!fs::exists(path, ec)) return std::nullopt;
    try {
        const json root = json::parse(RegularFile::ReadText(path, FILE_LIMIT));
        Draft draft;
        LevelModel model;
        from_json(root.at("level"), model);
        draft.level = EditableLevel::FromLevel(model);
        const json& id = root.at("id");
        // An id that is no whole number from 0 to MAX_ID leaves the draft's id at 0, so the board
        // is kept and treated as a new level. A missing id makes at() throw, and the draft is left
        // out.
        if (id.is_number_integer() && id.get<long long>() >= 0 && id.get<long long>() <= MAX_ID)
            draft.id = static_cast<int>(id.get<long long>());
        return draft;
    } catch (const std::exception& e) {
        // Only a draft: said once, and the next edit writes a new one.
        Log::Error("The unsaved level in {0} cannot be read ({1}); it is left out",
                   path.string(), std::string(e.what()));
        return std::nullopt;
    }
}

void MyLevels::SaveDraft(const Draft& draft) {
    if (folder_.empty()) return;
    // The 1 merely fills the record's id; the level the draft was opened from is stored beside it
    // as "id", and LoadDraft reads that one.
    const json root = {{"id", draft.id}, {"level", LevelToJson(draft.level.ToLevel(1))}};
    const std::string problem = WriteAtomically(folder_, folder_ / DRAFT_NAME, root.dump() + "\n");
    // Logged but not put in writeProblem_, which speaks for the saved levels alone.
    if (!problem.empty()) Log::Error("Cannot keep the unsaved level: {0}", problem);
}

void MyLevels::ClearDraft() {
    if (folder_.empty()) return;
    // Having no draft to remove is not an error, and a failed removal is ignored.
    std::error_code ec;
    fs::remove(folder_ / DRAFT_NAME, ec);
}
