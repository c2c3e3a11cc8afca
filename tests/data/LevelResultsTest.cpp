#include <gtest/gtest.h>

#include "data/LevelResults.h"

TEST(LevelResultsTest, StarsFollowTheFewestMoves) {
    const struct {
        int moves, best, stars;
    } cases[] = {
        {5, 5, 3}, {6, 5, 2}, {7, 5, 2}, {8, 5, 1},  {40, 5, 1},
        {1, 1, 3}, {3, 1, 2}, {4, 1, 1}, {4, -1, 0},  // the fewest not known yet: no stars to give
    };
    for (const auto& c : cases)
        EXPECT_EQ(LevelResults::Stars(c.moves, c.best), c.stars) << c.moves << " of " << c.best;
}
