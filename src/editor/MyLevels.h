#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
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
//
// One bad entry (a bad or repeated id, a board the editor cannot hold, no name) is
// refused alone and kept in the file under "setAside", as are the entries past
// MAX_LEVELS: nothing is lost, and the rest load. A symlinked file is written where it
// points; a read-only one is read and never replaced. A change that cannot be written
// stays in memory and pending, and is written by the next change or Retry().
class MyLevels {
public:
    static inline const std::string FILE_NAME = "mylevels.json";
    static constexpr std::size_t MAX_NAME = 40;  // characters, not bytes
    static constexpr std::size_t MAX_LEVELS = 500;  // loaded, and added
    // Ids run from 1 to MAX_ID, so GameId never overflows; a store whose ids are spent
    // refuses to add more.
    static constexpr int MAX_ID = 999'999'999;
    static constexpr int MAX_PAR = 1'000'000;  // a par past it is not believed
    // A larger file is refused (and set aside) rather than read.
    static constexpr std::size_t FILE_LIMIT = RegularFile::LEVEL_FILE_LIMIT;

    struct Entry {
        int id = 0;
        std::string name;
        EditableLevel level;
        int par = 0;  // the fewest moves, as the check proved them; 0 when not known
    };

    // An empty folder keeps the levels in memory only. A file that cannot be read is set
    // aside under a new name and reported, and the store starts empty: nothing is lost.
    explicit MyLevels(std::filesystem::path folder);

    const std::vector<Entry>& Levels() const { return levels_; }
    const Entry* Find(int id) const;
    const Entry* FindByName(const std::string& name) const;

    // Each returns an empty string when done, or the reason it was not (an empty name,
    // an unknown id, a full store). Done means done in memory: when the file cannot be
    // written, WriteProblem() says why, and the change is written by a later save.
    // `par` is the level's fewest moves when a check proved them, 0 when not known.
    std::string Add(const std::string& name, const EditableLevel& level, int* id = nullptr,
                    int par = 0);
    std::string Replace(int id, const EditableLevel& level, int par = 0);
    std::string Rename(int id, const std::string& name);
    std::string Delete(int id);

    // The level being made and not yet saved, kept beside the levels ("mylevels.draft.json",
    // written atomically) so that neither a closed editor nor a closed game loses it.
    // `id` is the saved level it was opened from, 0 for a new one.
    struct Draft {
        EditableLevel level;
        int id = 0;
    };
    static inline const std::string DRAFT_NAME = "mylevels.draft.json";
    std::optional<Draft> LoadDraft() const;
    void SaveDraft(const Draft& draft);
    void ClearDraft();

    // Why the levels in memory are not all on disk; empty when they are.
    const std::string& WriteProblem() const { return writeProblem_; }
    // False when nothing is kept after the game ends (no folder, or a file that could be
    // neither read nor set aside).
    bool Persistent() const { return !path_.empty(); }
    // Writes again what an earlier save could not; does nothing when all is written.
    void Retry();
    // Entries refused at load, kept in the file as they were.
    std::size_t SetAsideCount() const { return aside_.size(); }
    // Why each entry refused by this load was: its name (or its place) and the reason.
    const std::vector<std::string>& Refused() const { return refused_; }

    // The name as it is stored: trimmed; empty when it cannot be a name.
    static std::string CleanName(const std::string& name);
    // The id the game plays a level under, apart from the shipped levels' numbers, so its
    // best moves and stars are kept under keys of its own.
    static constexpr int GAME_ID_BASE = 100000;
    static int GameId(int id) { return GAME_ID_BASE + id; }

    const std::filesystem::path& Path() const { return path_; }

private:
    void Load();
    void Save();
    void ReadEntries(const nlohmann::json& records, const char* field);
    Entry* FindMutable(int id);

    std::filesystem::path folder_;
    std::filesystem::path path_;
    std::vector<Entry> levels_;
    int nextId_ = 1;
    std::vector<nlohmann::json> aside_;  // refused entries, written back as they came
    std::vector<std::string> refused_;
    std::string writeProblem_;
    bool readOnly_ = false;
};
