#pragma once

#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/core/Vec2.h"
#include "level/MovableSet.h"
#include "level/PieceType.h"

// A trigger tile and the blocks it slides. The catalogue's objects are the ones the board
// uses while a level is played, so `Active` is shared run-time state.
struct MovableModel {
    PieceType::PieceList targetPiece = PieceType::PieceList::Bishop;  // Any: every kind fires it
    Vec2 trigger;                                                     // the trigger's square
    std::vector<MovableSet> blocks;
    // True while the blocks stand slid out. Not level data: building the board resets it.
    bool Active = false;
};

void from_json(const nlohmann::json& j, MovableModel& movable);
