#pragma once

#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/core/Vec2.h"
#include "level/MovableDirection.h"

// One block of tiles that slides when its trigger fires.
struct MovableSet {
    int steps = 0;                                      // how many squares the block slides
    MovableDirection direction = MovableDirection::Up;  // the outward slide
    // The squares of the block's tiles before the first slide (tile squares, despite the name).
    std::vector<Vec2> pieces;

    // The slide vector: the unit vector of `direction` times `steps`.
    Vec2 GetDirection() const;
};

void from_json(const nlohmann::json& j, MovableSet& set);
