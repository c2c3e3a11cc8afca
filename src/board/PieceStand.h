#pragma once

#include "engine/core/Vec2.h"

// What a piece stands on: a square of the board. The tile is one; a piece asks its parent
// through this, so the piece knows nothing of tiles.
class PieceStand {
public:
    virtual ~PieceStand() = default;
    virtual Vec2 Coordinates() const = 0;
};
