#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/TextAsset.h"
#include "level/Board.h"
#include "level/FileUtils.h"
#include "rules/LevelMeasures.h"
#include "rules/LevelSolver.h"
#include "rules/LevelValidator.h"

namespace {

const std::string LEVELS = std::string(KINGSWAY_SOURCE_DIR) + "/assets/levels.json";

const LevelCollection& Shipped() {
    static const LevelCollection levels =
        FileUtils::LoadJsonFile<LevelCollection>(TextAsset::FromFile(LEVELS));
    return levels;
}

// The ids as the file lists them, read apart from the game's loader so that a test case
// exists for every record even when the loader would refuse the file.
std::vector<int> ShippedIds() {
    std::ifstream in(LEVELS);
    const auto file = nlohmann::json::parse(in);
    std::vector<int> ids;
    for (const auto& level : file.at("levels")) ids.push_back(level.at("id").get<int>());
    std::sort(ids.begin(), ids.end());
    return ids;
}

TEST(ShippedLevelsTest, FileValidatesWithoutFaults) {
    const auto findings = LevelValidator::ValidateFile(LEVELS, {});
    for (const auto& f : findings) ADD_FAILURE() << LevelValidator::ToLine(f);
}

// The shape of the whole set: enough levels, a top end that holds a strong player (the
// last third has levels a breadth-first search needs 10,000 positions for, and a long
// finale), and triggers across many levels. Bounded searches: how far past the marks a
// level goes does not matter here.
TEST(ShippedLevelsTest, TheSetIsLongAndItsTopEndDeep) {
    const auto& levels = Shipped();
    const int count = static_cast<int>(levels.levels.size());
    ASSERT_GE(count, 60);
    int deep = 0, withTriggers = 0;
    for (int id = 1; id <= count; ++id) {
        const LevelModel* level = levels.GetLevel(id);
        ASSERT_NE(level, nullptr) << "no level " << id;
        if (!level->movables.empty()) ++withTriggers;
        if (id <= count - count / 3) continue;
        LevelSolver::Options options;
        options.maxStates = 10'000;
        const auto result = LevelSolver::Solve(*level, options);
        if (result.limitReached || result.statesExplored >= 10'000) ++deep;
    }
    EXPECT_GE(deep, 10);
    EXPECT_GE(withTriggers, 15);

    // No win within 29 moves, and a proven one: the finale takes 30 or more.
    LevelSolver::Options shallow;
    shallow.maxMoves = 29;
    const auto finale = LevelSolver::Solve(*levels.GetLevel(count), shallow);
    EXPECT_FALSE(finale.solvable) << "the finale takes " << finale.fewestMoves << " moves";
    EXPECT_FALSE(finale.limitReached);
}

// The long levels get their depth from the board, not from length: each asks at least
// four times for the one right move among eight or more, and keeps a trigger at work that
// fires three times or more.
TEST(ShippedLevelsTest, LongLevelsAskForTheOneRightMoveAndKeepTheirTriggers) {
    int late = 0;
    for (const LevelModel& level : Shipped().levels) {
        const auto report = LevelMeasures::Measure(level);
        ASSERT_TRUE(report.solvable) << level.id;
        if (report.play.moves < LevelMeasures::LATE_MOVES) continue;
        ++late;
        EXPECT_GE(LevelMeasures::OnlyMoves(BoardSim(level), report.solution),
                  LevelMeasures::LATE_ONLY_MOVES)
            << "level " << level.id;
        EXPECT_GE(report.play.firings, 3) << "level " << level.id;
    }
    EXPECT_GE(late, 8);
}

// The curve: difficulty rises with the level number (rank correlation 0.9 or more), never
// by more than 6 from one level to the next past the first lessons, and from level 31 on
// a rest (a level at least 1.5 easier than the one before) comes every four to six levels.
TEST(ShippedLevelsTest, TheCurveRisesAndRests) {
    std::vector<const LevelModel*> levels;
    for (const LevelModel& level : Shipped().levels) levels.push_back(&level);
    std::sort(levels.begin(), levels.end(),
              [](const LevelModel* a, const LevelModel* b) { return a->id < b->id; });
    std::vector<double> difficulty;
    for (const LevelModel* level : levels)
        difficulty.push_back(LevelMeasures::Measure(*level).difficulty);
    const size_t n = difficulty.size();
    ASSERT_GE(n, 40u);

    // Ranks, ties sharing the mean of their places.
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return difficulty[a] < difficulty[b]; });
    std::vector<double> rank(n);
    for (size_t i = 0; i < n;) {
        size_t j = i;
        while (j + 1 < n && difficulty[order[j + 1]] == difficulty[order[i]]) ++j;
        for (size_t k = i; k <= j; ++k) rank[order[k]] = (static_cast<double>(i + j) / 2.0) + 1.0;
        i = j + 1;
    }
    double meanRank = 0, meanPlace = 0;
    for (size_t i = 0; i < n; ++i) {
        meanRank += rank[i] / static_cast<double>(n);
        meanPlace += static_cast<double>(i + 1) / static_cast<double>(n);
    }
    double both = 0, ranks = 0, places = 0;
    for (size_t i = 0; i < n; ++i) {
        const double r = rank[i] - meanRank, p = static_cast<double>(i + 1) - meanPlace;
        both += r * p;
        ranks += r * r;
        places += p * p;
    }
    EXPECT_GE(both / std::sqrt(ranks * places), 0.9);

    constexpr size_t kRestsFrom = 30;  // levels 31 on; the lessons before sit together
    size_t lastRest = kRestsFrom;
    for (size_t i = kRestsFrom; i < n; ++i) {
        EXPECT_LE(difficulty[i] - difficulty[i - 1], 6.0) << "level " << i + 1;
        if (difficulty[i] <= difficulty[i - 1] - 1.5) {
            EXPECT_GE(i + 1 - lastRest, 4u) << "rests at " << lastRest << " and " << i + 1;
            lastRest = i + 1;
        }
        EXPECT_LE(i + 1 - lastRest, 6u) << "no rest from level " << lastRest << " to " << i + 1;
    }
}

class ShippedLevel : public ::testing::TestWithParam<int> {};

// Solvable in two moves or more past the first lessons, never open before the first move,
// and at most 8 columns wide for a phone.
TEST_P(ShippedLevel, IsProvenAndFitsAPhone) {
    const LevelModel* level = Shipped().GetLevel(GetParam());
    ASSERT_NE(level, nullptr);
    const Board board(level->board);
    EXPECT_LE(board.size.x, 8.0f);
    const auto result = LevelSolver::Solve(*level);
    ASSERT_TRUE(result.solvable);
    EXPECT_FALSE(result.openAtStart);
    if (GetParam() > 5) {
        EXPECT_GE(result.fewestMoves, 2);
    }
}

// Every piece and every trigger counts: without it the level is open at once, unsolvable,
// or its fewest moves change. The search looks no deeper than the level's own fewest moves:
// that is all it takes to tell "as short as before" from the rest.
TEST_P(ShippedLevel, EveryPieceAndTriggerMatters) {
    const LevelModel* level = Shipped().GetLevel(GetParam());
    ASSERT_NE(level, nullptr);
    const auto full = LevelSolver::Solve(*level);
    ASSERT_TRUE(full.solvable);
    LevelSolver::Options bounded;
    bounded.maxMoves = full.fewestMoves;
    auto sameAsBefore = [&](const LevelModel& without) {
        const auto r = LevelSolver::Solve(without, bounded);
        EXPECT_FALSE(r.limitReached);
        return r.solvable && !r.openAtStart && r.fewestMoves == full.fewestMoves;
    };
    for (size_t i = 0; i < level->board.size(); ++i) {
        const char c = level->board[i];
        if (!Board::IsPiece(std::string(1, c)) || c == 'k') continue;
        LevelModel without = *level;
        without.board[i] = '.';
        const size_t row = static_cast<size_t>(
            std::count(level->board.begin(), level->board.begin() + static_cast<long>(i), '\n'));
        const size_t rowStart = row == 0 ? 0 : level->board.rfind('\n', i) + 1;
        EXPECT_FALSE(sameAsBefore(without))
            << "the " << c << " on (" << i - rowStart << ", " << row << ")";
    }
    for (size_t m = 0; m < level->movables.size(); ++m) {
        LevelModel without = *level;
        without.movables.erase(without.movables.begin() + static_cast<long>(m));
        EXPECT_FALSE(sameAsBefore(without)) << "the trigger at (" << level->movables[m].trigger.x
                                            << ", " << level->movables[m].trigger.y << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevel, ::testing::ValuesIn(ShippedIds()),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace

namespace {

// One line per level: id, fewest moves, positions seen to the first win, then of the whole
// level the reachable, won and dead-end positions, and the first move of the solution.
std::string ResultLine(const LevelModel& level) {
    const auto first = LevelSolver::Solve(level);
    LevelSolver::Options full;
    full.stopAtWin = false;
    const auto all = LevelSolver::Solve(level, full);
    std::string line = std::to_string(level.id) + " " + std::to_string(first.fewestMoves) + " " +
                       std::to_string(first.statesExplored) + " " + std::to_string(all.reachable) +
                       " " + std::to_string(all.winning) + " " + std::to_string(all.deadEnds);
    if (!first.solution.empty()) {
        const auto& step = first.solution.front();
        line += std::string(" ") + step.piece + " " +
                std::to_string(static_cast<int>(step.from.x)) + "," +
                std::to_string(static_cast<int>(step.from.y)) + " " +
                std::to_string(static_cast<int>(step.to.x)) + "," +
                std::to_string(static_cast<int>(step.to.y));
    }
    return line;
}

}  // namespace

// The solver's answers on every shipped level against the table committed beside them: a
// change to the rules, the search or a level that alters any answer fails here. The message
// holds the table as it now stands, to commit when a level was changed on purpose.
TEST(ShippedLevelsTest, SolverAnswersEqualTheCommittedTable) {
    std::ifstream in(std::string(KINGSWAY_SOURCE_DIR) +
                     "/tests/rules/fixtures/shipped_answers.txt");
    ASSERT_TRUE(in) << "no committed table";
    std::vector<std::string> expected;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') expected.push_back(line);

    std::vector<const LevelModel*> levels;
    for (const LevelModel& level : Shipped().levels) levels.push_back(&level);
    std::sort(levels.begin(), levels.end(),
              [](const LevelModel* a, const LevelModel* b) { return a->id < b->id; });
    std::vector<std::string> actual;
    std::string table;
    for (const LevelModel* level : levels) {
        actual.push_back(ResultLine(*level));
        table += actual.back() + "\n";
    }
    EXPECT_EQ(actual, expected) << "the table now:\n" << table;
}
