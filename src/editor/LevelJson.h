#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "level/LevelModel.h"

// A level record as the level file writes it: enum values by name, squares as whole
// numbers, no "movables" when there are none.
nlohmann::json LevelToJson(const LevelModel& level);

// A whole level file holding the one level, as the level tool and the game read it.
std::string LevelFileText(const LevelModel& level);
