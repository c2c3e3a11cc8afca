/*
 * Pins down how a board history records, rewinds and branches. CreateState writes after the
 * cursor, currentstate, and discards whatever lay beyond it, while GetState both returns a state
 * and moves the cursor there, so the order of calls decides what survives. Each test fills its own
 * history with rook placements and compares states as Describe's text.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "level/BoardState.h"
#include "play/GameSceneFixture.h"

namespace {

using PieceStates = std::vector<BoardState::PieceState>;

// One rook walking along row 0: state i has it on column i.
PieceStates RookAt(float x) {
    return {{"k", {0, 3}}, {"r", {x, 0}}};
}

TEST(BoardStateTest, RecordingAppendsAndLogsTheLastIndex) {
    LogCapture log;
    BoardState history;
    EXPECT_EQ(history.Last(), -1);
    // A cursor of 0 does not mean that state 0 exists; Last() at -1 marks the empty history.
    EXPECT_EQ(history.currentstate, 0);
    for (int i = 0; i <= 3; ++i) history.CreateState(RookAt(static_cast<float>(i)));
    EXPECT_EQ(history.Last(), 3);
    EXPECT_EQ(log.Infos(), (std::vector<std::string>{"Last state is: 0", "Last state is: 1",
                                                     "Last state is: 2", "Last state is: 3"}));
    EXPECT_EQ(Describe(history.GetState(1)), Describe(RookAt(1)));
}

TEST(BoardStateTest, RecordingAfterAReadBackDropsTheStatesAhead) {
    BoardState history;
    for (int i = 0; i <= 3; ++i) history.CreateState(RookAt(static_cast<float>(i)));
    // Called for its side effect: the cursor goes back to 1, so states 2 and 3 lie ahead of it and
    // the next record replaces them, leaving 2 as the last index.
    history.GetState(1);
    EXPECT_EQ(history.currentstate, 1);
    LogCapture log;
    history.CreateState(RookAt(9));
    EXPECT_EQ(history.Last(), 2);
    EXPECT_EQ(log.Infos(), std::vector<std::string>{"Last state is: 2"});
    EXPECT_EQ(Describe(history.GetState(0)), Describe(RookAt(0)));
    EXPECT_EQ(Describe(history.GetState(1)), Describe(RookAt(1)));
    EXPECT_EQ(Describe(history.GetState(2)), Describe(RookAt(9)));

    // Reading the last state back and recording keeps everything: a plain append.
    history.GetState(2);
    history.CreateState(RookAt(7));
    EXPECT_EQ(history.Last(), 3);
    EXPECT_EQ(Describe(history.GetState(2)), Describe(RookAt(9)));

    // Reading state 0 and recording leaves the start and the new state only.
    history.GetState(0);
    history.CreateState(RookAt(5));
    EXPECT_EQ(history.Last(), 1);
    EXPECT_EQ(Describe(history.GetState(1)), Describe(RookAt(5)));
}

TEST(BoardStateTest, GetStateClampsAndMovesTheCursorToWhatItReturns) {
    BoardState history;
    for (int i = 0; i <= 2; ++i) history.CreateState(RookAt(static_cast<float>(i)));
    struct Case {
        int asked, returned;
    };
    // Requests outside 0..2 land on the nearest end: -50 gives 0 and 99 gives 2. The cursor must
    // take the clamped index, not the one asked for.
    for (const Case& c : {Case{-1, 0}, Case{-50, 0}, Case{99, 2}, Case{3, 2}, Case{1, 1}}) {
        SCOPED_TRACE(c.asked);
        EXPECT_EQ(Describe(history.GetState(c.asked)),
                  Describe(RookAt(static_cast<float>(c.returned))));
        EXPECT_EQ(history.currentstate, c.returned);
    }
}

TEST(BoardStateTest, EmptyHistoryHasNoStateAndClearStartsAgain) {
    BoardState history;
    // With no state to clamp to, reading throws, here and again after Clear.
    EXPECT_THROW(history.GetState(0), std::logic_error);
    history.CreateState(RookAt(0));
    history.CreateState(RookAt(1));
    history.Clear();
    EXPECT_EQ(history.Last(), -1);
    EXPECT_EQ(history.currentstate, 0);
    EXPECT_THROW(history.GetState(0), std::logic_error);
    history.CreateState(RookAt(4));
    EXPECT_EQ(history.Last(), 0);
    EXPECT_EQ(Describe(history.GetState(0)), Describe(RookAt(4)));
}

}  // namespace
