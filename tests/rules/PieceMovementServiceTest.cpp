/*
 * Runs single moves through the shared PieceMovementService and compares its verdicts with a table
 * of squares worked out by hand. The table goes through CanMove, while the later tests look at the
 * stored rules, at the answer for a code without a rule, and at the difference between CanMove and
 * GetRule. Captured log lines are part of the expected result, since an unknown code has to be
 * reported and a refused move must not be.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "level/PieceType.h"
#include "rules/PieceMovementService.h"

namespace {

// One row of the table. In a Vec2 the first number is the column and the second the row, so {3, 4}
// to {3, 3} is a step of one row toward row 0.
struct MoveCase {
    std::string code;
    Vec2 source;
    Vec2 target;
    bool legal;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the same
// namespace as MoveCase. Without it a failing case would not be printed as a readable move.
void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << c.code << " " << text::ToText(c.source) << " -> " << text::ToText(c.target);
}

class PieceMovementServiceRules : public testing::TestWithParam<MoveCase> {};

TEST_P(PieceMovementServiceRules, JudgesTheMoveByTheKindsRule) {
    const MoveCase& c = GetParam();
    LogCapture log;
    EXPECT_EQ(PieceMovementService::Instance().CanMove(c.code, c.source, c.target), c.legal);
    // Holds for the illegal rows too: a known piece that may not make the move is an ordinary
    // false, not an error.
    EXPECT_TRUE(log.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(
    PieceMovementService, PieceMovementServiceRules,
    testing::Values(
        // The source square itself: only bishop and queen accept it.
        MoveCase{"b", {2, 2}, {2, 2}, true}, MoveCase{"q", {2, 2}, {2, 2}, true},
        MoveCase{"r", {2, 2}, {2, 2}, false}, MoveCase{"n", {2, 2}, {2, 2}, false},
        MoveCase{"p", {2, 2}, {2, 2}, false}, MoveCase{"k", {2, 2}, {2, 2}, false},
        // Bishop: any distance along a diagonal, either direction.
        MoveCase{"b", {0, 0}, {5, 5}, true}, MoveCase{"b", {3, 0}, {0, 3}, true},
        MoveCase{"b", {1, 1}, {1, 4}, false}, MoveCase{"b", {0, 0}, {1, 2}, false},
        // Rook.
        MoveCase{"r", {4, 1}, {0, 1}, true}, MoveCase{"r", {0, 0}, {0, 6}, true},
        MoveCase{"r", {4, 1}, {3, 0}, false}, MoveCase{"r", {0, 0}, {1, 2}, false},
        // Queen.
        MoveCase{"q", {0, 0}, {3, 3}, true}, MoveCase{"q", {0, 3}, {0, 0}, true},
        MoveCase{"q", {5, 1}, {0, 1}, true}, MoveCase{"q", {0, 0}, {1, 2}, false},
        // Knight.
        MoveCase{"n", {0, 0}, {1, 2}, true}, MoveCase{"n", {0, 0}, {2, 1}, true},
        MoveCase{"n", {3, 3}, {1, 2}, true}, MoveCase{"n", {0, 0}, {2, 2}, false},
        MoveCase{"n", {0, 0}, {0, 3}, false}, MoveCase{"n", {0, 0}, {1, 1}, false},
        // Pawn: one row toward row 0, same column, for every pawn.
        MoveCase{"p", {3, 4}, {3, 3}, true}, MoveCase{"p", {3, 4}, {3, 5}, false},
        MoveCase{"p", {3, 4}, {3, 2}, false}, MoveCase{"p", {3, 4}, {2, 3}, false},
        // King: one difference of exactly 1 is enough, the other is free.
        MoveCase{"k", {0, 0}, {1, 1}, true}, MoveCase{"k", {0, 0}, {1, 3}, true},
        MoveCase{"k", {0, 0}, {0, 1}, true}, MoveCase{"k", {1, 0}, {0, 0}, true},
        MoveCase{"k", {0, 0}, {2, 2}, false},
        // Stored upper-case codes are judged by the lower-case rule.
        MoveCase{"Q", {0, 0}, {3, 3}, true}, MoveCase{"Q", {0, 0}, {1, 2}, false},
        MoveCase{"N", {0, 0}, {2, 1}, true}, MoveCase{"P", {3, 4}, {3, 3}, true}));

TEST(PieceMovementServiceTest, InstanceIsCreatedOnceWithOneRulePerPieceCode) {
    PieceMovementService& service = PieceMovementService::Instance();
    // Compares addresses, so a second object with equal contents would fail.
    EXPECT_EQ(&service, &PieceMovementService::Instance());

    using S = PieceMovementService;
    const std::vector<std::pair<std::string, S::Rule>> expected = {
        {PieceType::Bishop, &S::CheckBishop}, {PieceType::Hook, &S::CheckHook},
        {PieceType::Knight, &S::CheckKnight}, {PieceType::Queen, &S::CheckQueen},
        {PieceType::Pawn, &S::CheckPawn},     {PieceType::King, &S::CheckKing}};
    // The size is checked as well as each entry, so an extra rule fails here even when the six
    // expected ones are right.
    ASSERT_EQ(service.rules.size(), expected.size());
    for (const auto& [code, rule] : expected) {
        // Has to stop the test on failure, because at() on the next line throws for a missing key.
        ASSERT_EQ(service.rules.count(code), 1u) << code;
        EXPECT_EQ(service.rules.at(code), rule) << code;
    }
}

// Source and target are equal here, yet no rule gets to judge them: the missing rule alone
// decides. The message keeps the capital T although CanMove judges upper-case codes by the
// lower-case rule.
TEST(PieceMovementServiceTest, UnknownCodeIsRefusedAndLoggedAsStored) {
    LogCapture log;
    EXPECT_FALSE(PieceMovementService::Instance().CanMove("T", {0, 0}, {0, 0}));
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"No rule was found for T"});
    EXPECT_TRUE(log.Infos().empty());
}

// A code that looks like a format placeholder must reach the log unchanged, which would break if
// the finished message were formatted a second time.
TEST(PieceMovementServiceTest, UnknownCodeWithBracesIsLoggedVerbatim) {
    LogCapture log;
    EXPECT_FALSE(PieceMovementService::Instance().CanMove("{0}", {0, 0}, {1, 1}));
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"No rule was found for {0}"});
}

// Folding to lower case belongs to CanMove. The same "Q" that CanMove accepts in the table above
// gets a null rule and an error line here, so a direct caller has to pass the lower-case code and
// check for null.
TEST(PieceMovementServiceTest, GetRuleDoesNotFoldCase) {
    PieceMovementService& service = PieceMovementService::Instance();
    LogCapture log;
    EXPECT_EQ(service.GetRule("q"), &PieceMovementService::CheckQueen);
    EXPECT_TRUE(log.Errors().empty());

    EXPECT_EQ(service.GetRule("Q"), nullptr);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Invalid rule found for Q"});
}

}  // namespace
