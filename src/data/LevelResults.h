#pragma once

#include <cstdint>
#include <string>

struct LevelModel;
struct LevelCollection;

// The player's best result per level, kept in the settings store under keys of our own:
// "Best.<id>", the fewest moves the level was won in, "Stars.<id>", the most stars, and
// "Board.<id>", the board they were earned on (a hash of the layout and triggers). When a
// level's board changes in a new level file, what was earned on the old board no longer
// counts: it is not shown, not added to the star total, and the next win replaces it.
// Results kept before boards were recorded are taken as earned on the boards the game
// shipped with then.
class LevelResults {
public:
    // One to three stars for a win in `moves` where `best` is the level's fewest: the best
    // gives three, up to two more than it two, anything else one.
    static int Stars(int moves, int best);

    // 0 when the level was never won on its present board (or no store is set). The
    // present board is the data controller's level `level`; a level it does not hold (one
    // of the player's own) is taken as it stands.
    static int BestMoves(int level);
    static int BestStars(int level);

    // Keeps the win when it beats what stands; the stars and the moves each on their own.
    static void Record(int level, int moves, int stars);

    // A stable hash of what the player plays: the layout and every trigger and block.
    static std::uint64_t BoardHash(const LevelModel& level);
    // The hash the shipped level `id` had before boards were recorded with results, 0 for
    // an id that had none.
    static std::uint64_t FormerBoard(int id);
    // Removes the level's results: a deleted level's best and stars go with it, and a
    // level given its id anew starts with none.
    static void Forget(int level);

    // Progress across a new order of the levels. The progress opens every level up to it;
    // beside it the store keeps the boards it opened (OPENED_KEY). When a new level file
    // moves one of those boards above the progress, the progress rises to where that board
    // now stands: a level once open stays open, though levels it passes open with it.
    // Progress stored before its boards were kept is read against each order the game has
    // shipped (FormerBoard and the order after it); a progress stored apart from its boards
    // (by hand) stands as stored.
    static int KeptProgress(const LevelCollection& levels, int stored);
    // Keeps the boards of levels 1 to `progress` of `levels` as the ones progress opened.
    static void RememberProgress(const LevelCollection& levels, int progress);
    static inline const std::string OPENED_KEY = "UserBoards";

    static std::string BestKey(int level) { return "Best." + std::to_string(level); }
    static std::string StarsKey(int level) { return "Stars." + std::to_string(level); }
    static std::string BoardKey(int level) { return "Board." + std::to_string(level); }

private:
    // Whether the stored results of `level` were earned on the board it has now.
    static bool Stands(int level);
};
