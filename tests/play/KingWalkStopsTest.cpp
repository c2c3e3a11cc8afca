#include <gtest/gtest.h>

#include <vector>

#include "play/KingWalkStops.h"

// The walk's jumps: a stop where the way turns and one at its end; squares repeated or
// passed in a straight line make none.
TEST(KingWalkStops, AStopWhereTheWayTurnsAndOneAtItsEnd) {
    const struct {
        const char* name;
        Vec2 king;
        std::vector<Vec2> route;
        std::vector<Vec2> stops;
    } cases[] = {
        {"straight", {0, 0}, {{1, 0}, {2, 0}, {3, 0}}, {{3, 0}}},
        {"one turn", {0, 0}, {{1, 0}, {2, 0}, {2, 1}, {2, 2}}, {{2, 0}, {2, 2}}},
        {"the king's own square first", {1, 1}, {{1, 1}, {1, 2}, {2, 2}}, {{1, 2}, {2, 2}}},
        {"a square repeated", {0, 0}, {{0, 1}, {0, 1}, {1, 1}}, {{0, 1}, {1, 1}}},
        {"no route", {4, 2}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KingWalkStops(c.king, c.route), c.stops);
    }
}
