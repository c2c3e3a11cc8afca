#pragma once

#include <filesystem>
#include <string>

#include "engine/prefs/MemoryPrefsStore.h"

// Preferences kept in one JSON file (prefs.json) in the settings folder the app gives.
// Values live in memory; a change marks the store dirty and Flush() saves it atomically
// (temp file in the same folder, fsync, rename over the real file), so a kill mid-write
// leaves the previous file intact. A file that does not parse is moved aside as
// prefs.json.corrupt-<n>, reported once, and the store starts empty; one that is there but
// cannot be read at all (a directory, no permission) is reported once and left alone, and
// nothing is saved that run. A save that fails is reported once and the values stay in
// memory; the next change tries again. A temp file left by a killed save is removed.
class JsonFilePrefsStore : public MemoryPrefsStore {
public:
    explicit JsonFilePrefsStore(std::filesystem::path folder, std::string fileName = "prefs.json");
    ~JsonFilePrefsStore() override;
    JsonFilePrefsStore(const JsonFilePrefsStore&) = delete;
    JsonFilePrefsStore& operator=(const JsonFilePrefsStore&) = delete;

    // Saves if anything changed since the last save; does nothing otherwise.
    void Flush() override;

    const std::filesystem::path& FilePath() const { return path_; }

protected:
    void OnChanged() override { dirty_ = true; }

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
    bool saveDisabled_ = false;
};
