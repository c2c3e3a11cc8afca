#pragma once

#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/core/Vec2.h"
#include "level/MovableSet.h"
#include "level/PieceType.h"

// A trigger tile and the blocks it slides: level data only. Whether its blocks stand slid
// out is part of the match's state, never written here.
struct MovableModel {
    PieceType::PieceList targetPiece = PieceType::PieceList::Bishop;  // Any: every kind fires it
    Vec2 trigger;                                                     // the trigger's square
    std::vector<MovableSet> blocks;
};

void from_json(const nlohmann::json& j, MovableModel& movable);
