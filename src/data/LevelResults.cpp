#include "data/LevelResults.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <set>

#include "data/DataManager.h"
#include "engine/prefs/PrefsStore.h"
#include "level/LevelCollection.h"
#include "level/LevelModel.h"

namespace {

// The boards of levels 1 to 62 as the level file held them before results named their
// board (BoardHash of each).
constexpr std::array<std::uint64_t, 62> kFormerBoards = {
#include "data/FormerBoards.inc"
};

// The 81 boards of the order that came next, the last before progress kept its boards.
constexpr std::array<std::uint64_t, 81> kSecondBoards = {
#include "data/FormerBoards81.inc"
};

std::string Hex(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

const LevelModel* Present(int level) {
    const DataManager* data = DataManager::Instance;
    if (data == nullptr || !data->levelCollection) return nullptr;
    return data->levelCollection->GetLevel(level);
}

}  // namespace

std::uint64_t LevelResults::BoardHash(const LevelModel& level) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    auto add = [&h](long long value) {
        const std::string text = std::to_string(value) + ",";
        for (const unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    };
    for (const unsigned char c : level.board) h = (h ^ c) * 1099511628211ull;
    add(-1);
    for (const MovableModel& m : level.movables) {
        add(static_cast<long long>(m.targetPiece));
        add(static_cast<long long>(m.trigger.x));
        add(static_cast<long long>(m.trigger.y));
        for (const MovableSet& b : m.blocks) {
            add(b.steps);
            add(static_cast<long long>(b.direction));
            for (const Vec2& p : b.pieces) {
                add(static_cast<long long>(p.x));
                add(static_cast<long long>(p.y));
            }
            add(-2);
        }
        add(-3);
    }
    return h;
}

std::uint64_t LevelResults::FormerBoard(int id) {
    return id >= 1 && id <= static_cast<int>(kFormerBoards.size())
               ? kFormerBoards[static_cast<size_t>(id - 1)]
               : 0;
}

bool LevelResults::Stands(int level) {
    const PrefsStore* prefs = PrefsStore::Instance;
    const LevelModel* present = Present(level);
    if (prefs == nullptr || present == nullptr) return true;
    const std::string now = Hex(BoardHash(*present));
    if (prefs->HasKey(BoardKey(level))) return prefs->GetString(BoardKey(level), "") == now;
    return Hex(FormerBoard(level)) == now;
}

int LevelResults::Stars(int moves, int best) {
    if (best <= 0) return 0;  // the fewest moves are not known
    if (moves <= best) return 3;
    // With a best of 10, 10 moves give three stars, 12 give two and 13 give one.
    return moves <= best + 2 ? 2 : 1;
}

int LevelResults::BestMoves(int level) {
    const PrefsStore* prefs = PrefsStore::Instance;
    if (prefs == nullptr || !Stands(level)) return 0;
    return std::max(prefs->GetInt(BestKey(level), 0), 0);
}

int LevelResults::BestStars(int level) {
    const PrefsStore* prefs = PrefsStore::Instance;
    if (prefs == nullptr || !Stands(level)) return 0;
    return std::clamp(prefs->GetInt(StarsKey(level), 0), 0, 3);
}

void LevelResults::Record(int level, int moves, int stars) {
    PrefsStore* prefs = PrefsStore::Instance;
    // Level 0 is a level being made: it has no results to keep.
    if (prefs == nullptr || moves <= 0 || level < 1) return;
    if (!Stands(level)) {  // earned on another board: this win starts afresh
        prefs->SetInt(BestKey(level), 0);
        prefs->SetInt(StarsKey(level), 0);
    }
    if (const LevelModel* present = Present(level))
        prefs->SetString(BoardKey(level), Hex(BoardHash(*present)));
    const int best = BestMoves(level);
    if (best == 0 || moves < best) prefs->SetInt(BestKey(level), moves);
    if (stars > BestStars(level)) prefs->SetInt(StarsKey(level), std::clamp(stars, 1, 3));
}

int LevelResults::KeptProgress(const LevelCollection& levels, int stored) {
    const PrefsStore* prefs = PrefsStore::Instance;
    if (prefs == nullptr) return stored;
    std::set<std::string> opened;
    if (prefs->HasKey(OPENED_KEY)) {
        const std::string list = prefs->GetString(OPENED_KEY, "");
        int count = 0;
        for (std::size_t at = 0; at < list.size(); ++count) {
            const std::size_t end = std::min(list.find(',', at), list.size());
            opened.insert(list.substr(at, end - at));
            at = end + 1;
        }
        // Written with another progress than the one stored (a store edited by hand): the
        // progress stands as stored.
        if (count != stored) return stored;
    } else {
        // Kept by a game that did not name the boards: it may have had either former order.
        for (int id = 1; id <= stored; ++id) {
            if (id <= static_cast<int>(kFormerBoards.size())) opened.insert(Hex(FormerBoard(id)));
            if (id <= static_cast<int>(kSecondBoards.size()))
                opened.insert(Hex(kSecondBoards[static_cast<size_t>(id - 1)]));
        }
    }
    // Each opened board still open where it stands now: at or below the progress, or at the
    // first level that has it (a board may stand twice in a file).
    std::map<std::string, int> first;
    std::set<std::string> below;
    for (const LevelModel& level : levels.levels) {
        const std::string board = Hex(BoardHash(level));
        if (!opened.count(board)) continue;
        if (level.id <= stored) below.insert(board);
        auto [it, fresh] = first.emplace(board, level.id);
        if (!fresh) it->second = std::min(it->second, level.id);
    }
    int progress = stored;
    for (const auto& [board, id] : first)
        if (!below.count(board)) progress = std::max(progress, id);
    return progress;
}

void LevelResults::RememberProgress(const LevelCollection& levels, int progress) {
    PrefsStore* prefs = PrefsStore::Instance;
    if (prefs == nullptr) return;
    std::string list;
    for (int id = 1; id <= progress; ++id) {
        const LevelModel* level = levels.GetLevel(id);
        if (level == nullptr) continue;
        if (!list.empty()) list += ",";
        list += Hex(BoardHash(*level));
    }
    prefs->SetString(OPENED_KEY, list);
}

void LevelResults::Forget(int level) {
    PrefsStore* store = PrefsStore::Instance;
    if (store == nullptr) return;
    store->DeleteKey(BestKey(level));
    store->DeleteKey(StarsKey(level));
    store->DeleteKey(BoardKey(level));
}
