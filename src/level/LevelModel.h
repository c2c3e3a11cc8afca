#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "level/MovableModel.h"

// One level record of the level file.
struct LevelModel {
    int id = 0;         // the level number, 1 to the number of levels
    std::string board;  // the layout: rows separated by "\n", one character per square
    // The level's triggers; empty when the file leaves them out or writes null. Never
    // changed after loading, so pointers to its entries stay valid for the catalogue's life.
    std::vector<MovableModel> movables;

    // The first movable whose trigger is exactly `target`, or nullptr.
    MovableModel* GetMovable(Vec2 target);
    const MovableModel* GetMovable(Vec2 target) const;
};

void from_json(const nlohmann::json& j, LevelModel& level);
