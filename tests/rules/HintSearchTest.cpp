#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/TextAsset.h"
#include "level/FileUtils.h"
#include "level/LevelCollection.h"
#include "rules/HintSearch.h"
#include "rules/HintSearchWorker.h"
#include "rules/LevelSolver.h"

namespace {

LevelCollection Shipped() {
    return FileUtils::LoadJsonFile<LevelCollection>(
        TextAsset::FromFile(std::string(KINGSWAY_SOURCE_DIR) + "/assets/levels.json"));
}

// Plays the hints from `state` to the win; the number of moves, or -1 when they lead nowhere.
int FollowHints(const HintSearch& search, BoardSim::State state) {
    const BoardSim& sim = search.Sim();
    for (int played = 0; played < 200; ++played) {
        if (sim.Won(state)) return played;
        const auto answer = search.Known(state);
        if (!answer || !answer->winnable) return -1;
        const BoardSim::Move move{sim.TileAt(state, answer->step.from),
                                  sim.TileAt(state, answer->step.to)};
        if (!sim.IsLegal(state, move)) return -1;
        sim.Apply(state, move);
    }
    return -1;
}

}  // namespace

TEST(HintSearchTest, HintsFromAnyPositionWinInTheFewestMoves) {
    const LevelCollection levels = Shipped();
    for (int id : {12, 24, 28, 31}) {
        SCOPED_TRACE(id);
        const LevelModel& level = levels.levels.at(static_cast<size_t>(id - 1));
        HintSearch search(level);
        search.Request(search.Sim().Start());
        ASSERT_TRUE(search.Collect(true));  // the start's own search
        ASSERT_TRUE(search.Collect(true));  // then every position's distance
        ASSERT_TRUE(search.HasDistances());
        const int fewest = LevelSolver::Solve(level).fewestMoves;
        EXPECT_EQ(FollowHints(search, search.Sim().Start()), fewest);

        // Every position one move in: its hints win in exactly its own fewest moves, or it
        // says it cannot be won, as a search from there says.
        std::vector<BoardSim::Move> moves;
        search.Sim().LegalMoves(search.Sim().Start(), moves);
        for (const BoardSim::Move& move : moves) {
            BoardSim::State after = search.Sim().Start();
            search.Sim().Apply(after, move);
            if (search.Sim().Won(after)) continue;
            const auto direct = LevelSolver::Solve(search.Sim(), after, LevelSolver::Options{});
            const auto answer = search.Known(after);
            ASSERT_TRUE(answer.has_value());
            EXPECT_EQ(answer->winnable, direct.solvable);
            EXPECT_EQ(FollowHints(search, after), direct.solvable ? direct.fewestMoves : -1);
        }
    }
}

// The first hint of every shipped level is the first move of the level tool's solution.
TEST(HintSearchTest, TheFirstHintIsTheLevelToolsFirstMove) {
    for (const LevelModel& level : Shipped().levels) {
        SCOPED_TRACE(level.id);
        HintSearch search(level);
        search.Request(search.Sim().Start());
        ASSERT_TRUE(search.Collect(true));
        const auto hint = search.Known(search.Sim().Start());
        const auto solved = LevelSolver::Solve(level);
        ASSERT_TRUE(hint.has_value());
        ASSERT_TRUE(solved.solvable);
        EXPECT_EQ(hint->movesLeft, solved.fewestMoves);
        EXPECT_EQ(hint->step.from, solved.solution.front().from);
        EXPECT_EQ(hint->step.to, solved.solution.front().to);
    }
}

// A legal 32 x 32 level with many pieces has more positions than memory holds: the search
// stops at its stated limit and says it does not know, rather than growing without bound.
TEST(HintSearchTest, ALevelTooLargeToSearchStopsAtTheLimitAndSaysSo) {
    std::string board;
    for (int y = 0; y < 32; ++y) {
        std::string row(32, '.');
        for (int x = 1; x < 32; x += 3)
            if (y % 4 == 1) row[static_cast<size_t>(x)] = "rbnq"[(x + y) % 4];
        if (y == 0) row[0] = 'k';
        if (y == 31) row[31] = 't';
        if (y == 16) row = std::string(32, 'x');  // a wall no piece opens
        board += row + (y < 31 ? "\n" : "");
    }
    LevelModel level;
    level.id = 1;
    level.board = board;
    HintSearch search(level);
    const std::size_t limit = HintSearch::StatesWithin(search.Sim().Tiles().size(),
                                                       HintSearch::MAX_BYTES);
    EXPECT_LT(limit, std::size_t{2'000'000});
    search.Request(search.Sim().Start());
    search.Collect(true);
    const auto answer = search.Known(search.Sim().Start());
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(answer->winnable);
    EXPECT_FALSE(answer->proven);
}

// One worker serves level after level, as the game keeps it: a search given up halfway (the
// player left the level) ends before the next level's takes the worker, and every level's
// hints are still its fewest moves.
TEST(HintSearchTest, LevelAfterLevelOnOneWorker) {
    const LevelCollection levels = Shipped();
    HintSearchWorker worker;
    {
        HintSearch abandoned(levels.levels.at(30), worker);
        abandoned.Request(abandoned.Sim().Start());
    }
    for (int id : {31, 12, 24}) {
        SCOPED_TRACE(id);
        const LevelModel& level = levels.levels.at(static_cast<size_t>(id - 1));
        HintSearch search(level, worker);
        search.Request(search.Sim().Start());
        ASSERT_TRUE(search.Collect(true));
        ASSERT_TRUE(search.Collect(true));
        EXPECT_EQ(FollowHints(search, search.Sim().Start()), LevelSolver::Solve(level).fewestMoves);
    }
}

// The worker is one thread for all its work, one piece at a time, in order.
TEST(HintSearchWorkerTest, RunsEachPieceOfWorkInTurnOnOneThread) {
    HintSearchWorker worker;
    std::vector<std::thread::id> threads;
    std::vector<int> order;
    for (int i = 0; i < 3; ++i)
        worker.Start([&, i] {
            std::this_thread::sleep_for(std::chrono::milliseconds(i == 0 ? 20 : 0));
            threads.push_back(std::this_thread::get_id());
            order.push_back(i);
        });
    worker.Join();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(threads.size(), 3u);
    EXPECT_EQ(threads[0], threads[1]);
    EXPECT_EQ(threads[1], threads[2]);
    EXPECT_NE(threads[0], std::this_thread::get_id());
}
