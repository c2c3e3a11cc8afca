#include "data/LevelResults.h"

#include <algorithm>

#include "engine/prefs/PrefsStore.h"

int LevelResults::Stars(int moves, int best) {
    if (best <= 0) return 0;  // the fewest moves are not known
    if (moves <= best) return 3;
    return moves <= best + 2 ? 2 : 1;
}

int LevelResults::BestMoves(int level) {
    const PrefsStore* prefs = PrefsStore::Instance;
    return prefs != nullptr ? std::max(prefs->GetInt(BestKey(level), 0), 0) : 0;
}

int LevelResults::BestStars(int level) {
    const PrefsStore* prefs = PrefsStore::Instance;
    return prefs != nullptr ? std::clamp(prefs->GetInt(StarsKey(level), 0), 0, 3) : 0;
}

void LevelResults::Record(int level, int moves, int stars) {
    PrefsStore* prefs = PrefsStore::Instance;
    // Level 0 is a level being made: it has no results to keep.
    if (prefs == nullptr || moves <= 0 || level < 1) return;
    const int best = BestMoves(level);
    if (best == 0 || moves < best) prefs->SetInt(BestKey(level), moves);
    if (stars > BestStars(level)) prefs->SetInt(StarsKey(level), std::clamp(stars, 1, 3));
}

void LevelResults::Forget(int level) {
    PrefsStore* store = PrefsStore::Instance;
    if (store == nullptr) return;
    store->DeleteKey(BestKey(level));
    store->DeleteKey(StarsKey(level));
}
