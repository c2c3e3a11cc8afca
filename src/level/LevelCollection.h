#pragma once

#include <deque>
#include <nlohmann/json_fwd.hpp>

#include "level/LevelModel.h"

// The level catalogue: the root object of the level file.
struct LevelCollection {
    // Every level, in file order (which does not matter). A deque so that Add never moves
    // the records: the board keeps pointers to a level and to its movables.
    std::deque<LevelModel> levels;

    // The first record whose id is `level`, or nullptr.
    LevelModel* GetLevel(int level);
    const LevelModel* GetLevel(int level) const;
    // Appends a record after the existing ones.
    void Add(LevelModel level);
};

// Names the level (by id when it has a readable one, else by index) in field errors.
void from_json(const nlohmann::json& j, LevelCollection& collection);
