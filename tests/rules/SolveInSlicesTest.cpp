#include <gtest/gtest.h>

#include <string>

#include "level/FileUtils.h"
#include "level/LevelCollection.h"
#include "engine/core/TextAsset.h"
#include "rules/LevelSolver.h"
#include "rules/LevelTestSupport.h"
#include "rules/SolveInSlices.h"

namespace {

using level_test::Level;

LevelSolver::Result Sliced(const BoardSim& sim, const PackedSim* packed,
                           const LevelSolver::Options& options, int* slices) {
    // A budget of nothing: every slice is one move deeper than the last.
    SolveInSlices search(sim, packed, sim.Start(), options, 0.0);
    int guard = 0;
    while (!search.Advance()) EXPECT_LT(++guard, 10'000) << "the slices never end";
    if (slices) *slices = search.Slices();
    EXPECT_TRUE(search.Advance());  // final from then on
    return search.TakeResult();
}

void ExpectSame(const LevelSolver::Result& whole, const LevelSolver::Result& sliced) {
    EXPECT_EQ(sliced.solvable, whole.solvable);
    EXPECT_EQ(sliced.limitReached, whole.limitReached);
    EXPECT_EQ(sliced.fewestMoves, whole.fewestMoves);
    EXPECT_EQ(sliced.statesExplored, whole.statesExplored);
    ASSERT_EQ(sliced.solution.size(), whole.solution.size());
    for (size_t i = 0; i < whole.solution.size(); ++i) {
        EXPECT_EQ(sliced.solution[i].from, whole.solution[i].from) << "move " << i;
        EXPECT_EQ(sliced.solution[i].to, whole.solution[i].to) << "move " << i;
    }
}

// The shipped levels of up to a few thousand positions (a slice a move re-reads the
// shallow ones each time), in both of the solver's forms: the sliced search ends where the
// whole one does, one move deeper per slice.
TEST(SolveInSlicesTest, EndsWithTheWholeSearchsResultOnTheShippedLevels) {
    const auto collection = FileUtils::LoadJsonFile<LevelCollection>(
        TextAsset::FromFile(std::string(KINGSWAY_SOURCE_DIR) + "/assets/levels.json"));
    int compared = 0;
    for (const LevelModel& level : collection.levels) {
        SCOPED_TRACE("level " + std::to_string(level.id));
        const BoardSim sim(level);
        const auto packed = PackedSim::Build(sim);
        if (LevelSolver::Solve(sim, packed.get(), sim.Start(), {}).statesExplored > 3000) continue;
        ++compared;
        for (const PackedSim* form : {static_cast<const PackedSim*>(packed.get()),
                                      static_cast<const PackedSim*>(nullptr)}) {
            const LevelSolver::Options options;
            const auto whole = LevelSolver::Solve(sim, form, sim.Start(), options);
            int slices = 0;
            ExpectSame(whole, Sliced(sim, form, options, &slices));
            if (whole.solvable) {
                EXPECT_EQ(slices, whole.fewestMoves);
            }
        }
    }
    EXPECT_GE(compared, 10);
}

TEST(SolveInSlicesTest, UnsolvableLevelsAndLimitsEndAsTheWholeSearchDoes) {
    struct Case {
        const char* name;
        const char* json;
        std::size_t maxStates;
        int maxMoves;
    };
    const Case cases[] = {
        {"no move at all", R"({"id": 1, "board": "kxt\nxrx"})", 2'000'000, -1},
        {"moves, none wins", R"({"id": 1, "board": "kxt\nxxx\nr.."})", 2'000'000, -1},
        {"a state limit", R"({"id": 1, "board": "x.xt\nx.rx\nkxxx"})", 2, -1},
        {"a move limit short of the win", R"({"id": 1, "board": "x.xt\nx.rx\nkxxx"})", 2'000'000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LevelModel level = Level(c.json);
        const BoardSim sim(level);
        const auto packed = PackedSim::Build(sim);
        LevelSolver::Options options;
        options.maxStates = c.maxStates;
        options.maxMoves = c.maxMoves;
        const auto whole = LevelSolver::Solve(sim, packed.get(), sim.Start(), options);
        ExpectSame(whole, Sliced(sim, packed.get(), options, nullptr));
    }
}

// Quick slices look further each time: a long solution takes far fewer slices than moves.
TEST(SolveInSlicesTest, QuickSlicesGoDeeperEachTime) {
    const auto collection = FileUtils::LoadJsonFile<LevelCollection>(
        TextAsset::FromFile(std::string(KINGSWAY_SOURCE_DIR) + "/assets/levels.json"));
    const LevelModel* longest = nullptr;
    int most = 0;
    for (const LevelModel& level : collection.levels) {
        const auto r = LevelSolver::Solve(level);
        if (r.solvable && r.fewestMoves > most) most = r.fewestMoves, longest = &level;
    }
    ASSERT_NE(longest, nullptr);
    ASSERT_GE(most, 8);
    const BoardSim sim(*longest);
    SolveInSlices search(sim, nullptr, sim.Start(), {}, 60.0);  // every slice is "quick"
    while (!search.Advance()) {
    }
    EXPECT_EQ(search.Result().fewestMoves, most);
    // Depths 1, 3, 7, 15...: about log2 of the moves, where a slice a move would take `most`.
    int expected = 0;
    for (int depth = 0; depth < most; depth = 2 * depth + 1) ++expected;
    EXPECT_EQ(search.Slices(), expected);
}

}  // namespace
