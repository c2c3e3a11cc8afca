#pragma once

#include <string>

// The player's best result per level, kept in the settings store under keys of our own:
// "Best.<id>", the fewest moves the level was won in, and "Stars.<id>", the most stars.
class LevelResults {
public:
    // One to three stars for a win in `moves` where `best` is the level's fewest: the best
    // gives three, up to two more than it two, anything else one.
    static int Stars(int moves, int best);

    // 0 when the level was never won (or no store is set).
    static int BestMoves(int level);
    static int BestStars(int level);

    // Keeps the win when it beats what is stored; the stars and the moves each on their own.
    static void Record(int level, int moves, int stars);

    // Removes the level's results: a deleted level's best and stars go with it, and a
    // level given its id anew starts with none.
    static void Forget(int level);

    static std::string BestKey(int level) { return "Best." + std::to_string(level); }
    static std::string StarsKey(int level) { return "Stars." + std::to_string(level); }
};
