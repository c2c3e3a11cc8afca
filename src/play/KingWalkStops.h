#pragma once

#include <vector>

#include "engine/core/Vec2.h"

// The king's walk in jumps: from his square along the route, one stop where the way turns
// and one at its end, as the board's squares (his own square is not one). Repeated squares
// and steps that go on in the same direction make no stop of their own.
std::vector<Vec2> KingWalkStops(Vec2 king, const std::vector<Vec2>& route);
