#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "engine/prefs/MemoryPrefsStore.h"

// Preferences kept in one JSON file (prefs.json) in the settings folder the app gives.
// Values live in memory; a change marks the store dirty and Flush() saves it atomically
// (temp file in the same folder, fsync, rename over the real file), so a kill mid-write
// leaves the previous file intact. A file that does not parse is moved aside as
// prefs.json.corrupt-<n>, reported once, and the store starts empty; one value of the wrong
// type or range is dropped alone with a log line naming it. A file that is there but cannot
// be read at all (a directory, a FIFO, no permission, over 1 MB) is reported once and left
// alone, and nothing is saved that run; a read-only one is read and left alone. A symlink
// is written through. A save that fails is reported once and the values stay in
// memory and pending: the next change, a flush some seconds later and the store's close
// each try again until one succeeds. A number too large for any type (1e309) is one bad
// value like any other. A temp file left by a killed save is removed.
class JsonFilePrefsStore : public MemoryPrefsStore {
public:
    // What the game expects of a key it knows: its type, and for numbers a range. A stored
    // value that breaks its rule is dropped alone when the file is read.
    struct KeyRule {
        enum Kind { Int, Float, String } kind = Int;
        double min = -1e300, max = 1e300;
    };

    explicit JsonFilePrefsStore(std::filesystem::path folder, std::string fileName = "prefs.json");
    JsonFilePrefsStore(std::filesystem::path folder, std::map<std::string, KeyRule> rules,
                       std::string fileName = "prefs.json");
    ~JsonFilePrefsStore() override;
    JsonFilePrefsStore(const JsonFilePrefsStore&) = delete;
    JsonFilePrefsStore& operator=(const JsonFilePrefsStore&) = delete;

    // Saves if anything changed since the last save; does nothing otherwise.
    void Flush() override;

    const std::filesystem::path& FilePath() const { return path_; }

protected:
    void OnChanged() override {
        dirty_ = true;
        changedSinceFailure_ = true;
    }

private:
    void Load();
    void SetAside(const std::string& reason);
    // A file that is there but cannot be read (a directory, no permission): reported once,
    // left alone, and never written over this run.
    void Unusable(const std::string& reason);
    // Writes the file; returns why it failed, or an empty string.
    std::string Save() const;

    std::filesystem::path folder_;
    std::filesystem::path path_;
    bool dirty_ = false;
    // Set while saving fails, so a lasting failure is reported once, not on every save.
    bool saveFailing_ = false;
    // While saving fails, a flush with no new change waits this long before trying again,
    // so a full disk is not written to every frame.
    static constexpr double kRetrySeconds = 5.0;
    double failedAt_ = 0.0;
    bool changedSinceFailure_ = false;
    void Write();
    bool saveDisabled_ = false;
    // The file is there but not writable: it is read and never replaced.
    bool readOnly_ = false;
    std::map<std::string, KeyRule> rules_;
};
