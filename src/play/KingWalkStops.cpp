/*
 * Cuts the king's route down to its corners and its end.
 */
#include "play/KingWalkStops.h"

std::vector<Vec2> KingWalkStops(Vec2 king, const std::vector<Vec2>& route) {
    Vec2 cur = king;
    Vec2 prev(0, 0);
    std::vector<Vec2> stops;  // squares; the first is the king's own
    for (const Vec2& p : route) {
        const Vec2 d = p - cur;
        if (d.SqrMagnitude() < 1e-10f) continue;
        if ((d - prev).SqrMagnitude() < 1e-10f) {
            cur = p;
            continue;
        }
        stops.push_back(cur);
        prev = d;
        cur = p;
    }
    // King (0,0) with route (1,0), (2,0), (2,1) collects (0,0), (2,0), (2,1) and returns the last
    // two; an empty route returns nothing.
    stops.push_back(cur);
    return std::vector<Vec2>(stops.begin() + 1, stops.end());
}
