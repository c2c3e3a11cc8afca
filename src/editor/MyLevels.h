#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "editor/EditableLevel.h"
#include "engine/core/RegularFile.h"

// The player's own levels, kept in a level file of their own ("mylevels.json") in the
// settings folder: the shipped level file is never written. Every change is saved at once,
// atomically (temp file, flush, rename), so a crash leaves the old file or the new one.
// Each level keeps the id it was given for its whole life, so its progress and stars stay
// with it when others are deleted; ids are never given twice.
class MyLevels {
public:
    static inline const std::string FILE_NAME = "mylevels.json";
    static constexpr std::size_t MAX_NAME = 40;  // characters, not bytes
    static constexpr std::size_t MAX_LEVELS = 500;
    // A larger file is refused (and set aside) rather than read.
    static constexpr std::size_t FILE_LIMIT = RegularFile::LEVEL_FILE_LIMIT;

    struct Entry {
        int id = 0;
        std::string name;
        EditableLevel level;
    };

    // An empty folder keeps the levels in memory only. A file that cannot be read is set
    // aside under a new name and reported, and the store starts empty: nothing is lost.
    explicit MyLevels(std::filesystem::path folder);

    const std::vector<Entry>& Levels() const { return levels_; }
    const Entry* Find(int id) const;
    const Entry* FindByName(const std::string& name) const;

    // Each returns an empty string when done, or the reason it was not (an empty name,
    // an unknown id, a full store). A level that cannot be written to disk stays in
    // memory and the failure is logged and returned.
    std::string Add(const std::string& name, const EditableLevel& level, int* id = nullptr);
    std::string Replace(int id, const EditableLevel& level);
    std::string Rename(int id, const std::string& name);
    std::string Delete(int id);

    // The name as it is stored: trimmed; empty when it cannot be a name.
    static std::string CleanName(const std::string& name);
    // The id the game plays a level under, apart from the shipped levels' numbers, so its
    // best moves and stars are kept under keys of its own.
    static constexpr int GAME_ID_BASE = 100000;
    static int GameId(int id) { return GAME_ID_BASE + id; }

    const std::filesystem::path& Path() const { return path_; }

private:
    void Load();
    std::string Save();
    Entry* FindMutable(int id);

    std::filesystem::path folder_;
    std::filesystem::path path_;
    std::vector<Entry> levels_;
    int nextId_ = 1;
};
