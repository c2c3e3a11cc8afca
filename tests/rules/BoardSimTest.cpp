/*
 * Each test writes a small level as JSON text, builds a simulator from it and checks the rules on
 * a board small enough to follow by hand. The simulator holds the fixed level, while a separate
 * state value holds the tiles, their pieces and the active triggers. Playing a move changes that
 * state in place and can fill a report of what fired, slid or failed. Squares are x then y, with
 * row 0 at the top; in the layouts a dot is an empty tile and an x is a hole.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/TextForm.h"
#include "rules/BoardSim.h"
#include "rules/LevelTestSupport.h"

namespace {

using level_test::Level;

Vec2 Sq(int x, int y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

// Plays the move between two squares, which must be legal.
BoardSim::Report Play(const BoardSim& sim, BoardSim::State& state, Vec2 from, Vec2 to) {
    // A move names tiles by index rather than by square, so both squares are looked up in the
    // state as it is now, after any earlier slides.
    const BoardSim::Move move{sim.TileAt(state, from), sim.TileAt(state, to)};
    // This check doesn't stop the test: an illegal move is reported and still applied, so later
    // failures may only follow from this one.
    EXPECT_TRUE(sim.IsLegal(state, move)) << text::ToText(from) << " -> " << text::ToText(to);
    BoardSim::Report report;
    sim.Apply(state, move, &report);
    return report;
}

// The piece on the square's tile, 0 when that tile is empty, or '?' when no tile lies there, so a
// hole can't pass for an empty tile.
char PieceAt(const BoardSim& sim, const BoardSim::State& state, Vec2 square) {
    const int tile = sim.TileAt(state, square);
    return tile < 0 ? '?' : state.tiles[static_cast<size_t>(tile)].piece;
}

// The squares of the tile built on `start`, now.
Vec2 NowAt(const BoardSim& sim, const BoardSim::State& state, Vec2 start) {
    // The state keeps its tiles in the simulator's order however far they slide, so index i links
    // a tile's starting square to its present one.
    for (size_t i = 0; i < sim.Tiles().size(); ++i)
        if (sim.Tiles()[i].start == start) return BoardSim::SquareOf(state.tiles[i]);
    ADD_FAILURE() << "no tile built on " << text::ToText(start);
    return {};
}

TEST(BoardSimTest, TriggerSlidesOutOnArrivalAndBackOnDeparture) {
    const BoardSim sim(Level(R"({"id": 1, "board": "r....\n..xx.\nk...t", "movables": [
        {"targetPiece": "Hook", "trigger": {"x": 1, "y": 0},
         "blocks": [{"steps": 2, "direction": "Right", "pieces": [{"x": 0, "y": 1}, {"x": 1, "y": 1}]}]}]})"));
    BoardSim::State state = sim.Start();

    // The rook's arrival moves the tiles at (0, 1) and (1, 1) two squares right, into the holes at
    // (2, 1) and (3, 1).
    auto report = Play(sim, state, Sq(0, 0), Sq(1, 0));
    EXPECT_EQ(report.fired, std::vector<int>{0});
    // Bit i of the mask stands for movable i, so 1 means the first is active.
    EXPECT_EQ(state.active, 1u);
    EXPECT_EQ(NowAt(sim, state, Sq(0, 1)), Sq(2, 1));
    EXPECT_EQ(NowAt(sim, state, Sq(1, 1)), Sq(3, 1));
    EXPECT_EQ(sim.TileAt(state, Sq(0, 1)), -1);

    // The rook moves on to (3, 0) instead of returning, which shows that leaving the trigger is
    // enough to bring the tiles back. The departure is reported as a firing too.
    report = Play(sim, state, Sq(1, 0), Sq(3, 0));
    EXPECT_EQ(report.fired, std::vector<int>{0});
    EXPECT_EQ(state.active, 0u);
    EXPECT_EQ(NowAt(sim, state, Sq(0, 1)), Sq(0, 1));
    EXPECT_EQ(NowAt(sim, state, Sq(1, 1)), Sq(1, 1));
    EXPECT_TRUE(report.faults.empty());
}

TEST(BoardSimTest, TriggerFiresOnlyForItsKindOrForAny) {
    struct Case {
        const char* kind;
        char mover;  // steps from (0, 0) onto the trigger at (1, 1)
        bool fires;
    };
    const std::vector<Case> cases = {
        {"Bishop", 'b', true},
        {"Bishop", 'q', false},
        {"Queen", 'q', true},
        {"Knight", 'b', false},
        {"Any", 'b', true},
        {"Any", 'q', true},
        // Kinds match the code as written: an upper-case letter counts as the enum's zero.
        {"Bishop", 'Q', true},
        {"Queen", 'Q', false},
    };
    for (const Case& c : cases) {
        // The doubled backslash leaves a backslash and an n in the JSON text, which its parser
        // turns into the row break. The raw strings elsewhere get the same from a single one.
        const std::string board = std::string(1, c.mover) + "..\\n...\\nk.t";
        const BoardSim sim(Level(R"({"id": 1, "board": ")" + board +
                                 R"(", "movables": [{"targetPiece": ")" + c.kind +
                                 R"(", "trigger": {"x": 1, "y": 1}, "blocks": []}]})"));
        BoardSim::State state = sim.Start();
        const BoardSim::Move move{sim.TileAt(state, Sq(0, 0)), sim.TileAt(state, Sq(1, 1))};
        ASSERT_TRUE(sim.IsLegal(state, move)) << c.mover;
        sim.Apply(state, move);
        // The trigger has no blocks, so nothing slides and the active bit is the only sign that it
        // fired.
        EXPECT_EQ(state.active == 1u, c.fires) << c.kind << " " << c.mover;
    }
}

TEST(BoardSimTest, PieceOnASlidingTileRidesAlong) {
    const BoardSim sim(Level(R"({"id": 1, "board": "r.x\nnxx\nk.t", "movables": [
        {"targetPiece": "Hook", "trigger": {"x": 1, "y": 0},
         "blocks": [{"steps": 1, "direction": "Right", "pieces": [{"x": 0, "y": 1}]}]}]})"));
    BoardSim::State state = sim.Start();
    const auto report = Play(sim, state, Sq(0, 0), Sq(1, 0));
    EXPECT_EQ(PieceAt(sim, state, Sq(1, 1)), 'n');
    // The tile itself has moved, so its old square is now a hole, not an empty tile.
    EXPECT_EQ(sim.TileAt(state, Sq(0, 1)), -1);
    EXPECT_EQ(report.slidTiles.size(), 1u);
}

TEST(BoardSimTest, DiagonalBlockSlidesBothWays) {
    const BoardSim sim(Level(R"({"id": 1, "board": "r.x\n..x\nk.t", "movables": [
        {"targetPiece": "Hook", "trigger": {"x": 1, "y": 0},
         "blocks": [{"steps": 1, "direction": "UpRight", "pieces": [{"x": 1, "y": 1}]}]}]})"));
    BoardSim::State state = sim.Start();
    Play(sim, state, Sq(0, 0), Sq(1, 0));
    EXPECT_EQ(NowAt(sim, state, Sq(1, 1)), Sq(2, 0));  // up is toward row 0
    Play(sim, state, Sq(1, 0), Sq(0, 0));
    EXPECT_EQ(NowAt(sim, state, Sq(1, 1)), Sq(1, 1));
    // Equality with the start also covers the rook's square and the active mask, not just the slid
    // tile.
    EXPECT_EQ(state, sim.Start());
}

TEST(BoardSimTest, LeavingOneTriggerForAnotherLooksUpBothBlocksBeforeEitherSlides) {
    // The rook leaves trigger A (0, 0) for trigger B (1, 0). B fires first and looks for a
    // tile on (3, 1), where A's block is only about to arrive: it finds none.
    const BoardSim sim(Level(R"({"id": 1, "board": "r...\n...x\nxxxx\nk..t", "movables": [
        {"targetPiece": "Hook", "trigger": {"x": 0, "y": 0},
         "blocks": [{"steps": 1, "direction": "Right", "pieces": [{"x": 2, "y": 1}]}]},
        {"targetPiece": "Hook", "trigger": {"x": 1, "y": 0},
         "blocks": [{"steps": 1, "direction": "Down", "pieces": [{"x": 3, "y": 1}]}]}]})"));
    BoardSim::State state = sim.Start();
    const auto report = Play(sim, state, Sq(0, 0), Sq(1, 0));
    EXPECT_EQ(report.fired, (std::vector<int>{1, 0}));
    // Firing flips a trigger's bit. The rook starts on A with its bit clear, so leaving sets it
    // and slides the block forward: 1 for A plus 2 for B gives 3. B's bit is set although its
    // block found no tile.
    EXPECT_EQ(state.active, 3u);
    EXPECT_EQ(NowAt(sim, state, Sq(2, 1)), Sq(3, 1));
    ASSERT_EQ(report.faults.size(), 1u);
    EXPECT_NE(report.faults[0].find("(3, 1)"), std::string::npos) << report.faults[0];
}

TEST(BoardSimTest, PawnStepsOnlyTowardTheFirstRow) {
    const BoardSim sim(Level(R"({"id": 1, "board": "...\n.p.\n...\nkxt"})"));
    BoardSim::State state = sim.Start();
    std::vector<BoardSim::Move> moves;
    sim.LegalMoves(state, moves);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(BoardSim::SquareOf(state.tiles[static_cast<size_t>(moves[0].target)]), Sq(1, 0));
    sim.Apply(state, moves[0]);
    // The vector still holds the first move, so the check below also relies on LegalMoves emptying
    // it first.
    sim.LegalMoves(state, moves);
    EXPECT_TRUE(moves.empty());  // no way back: a pawn's step is for good
}

TEST(BoardSimTest, LegalMovesNeedFreeTilesAndNeverTakeTheKingOrTheGoal) {
    // Rook blocked by a hole and the king; the knight jumps the hole but not onto the goal;
    // the bishop stops at the rook.
    const BoardSim sim(Level(R"({"id": 1, "board": "rxn.\n..x.\nk.bt"})"));
    std::vector<BoardSim::Move> moves;
    sim.LegalMoves(sim.Start(), moves);
    std::vector<std::pair<std::string, std::string>> got;
    for (const auto& m : moves) {
        got.emplace_back(
            text::ToText(BoardSim::SquareOf(sim.Start().tiles[static_cast<size_t>(m.source)])),
            text::ToText(BoardSim::SquareOf(sim.Start().tiles[static_cast<size_t>(m.target)])));
    }
    // The order counts as well: by source tile, then by target, both row by row. The knight at (2,
    // 0) could reach (0, 1), (1, 2) and (3, 2), but the last is the goal. The king has free
    // neighbours yet adds no moves.
    const std::vector<std::pair<std::string, std::string>> want = {{"(0.0, 0.0)", "(0.0, 1.0)"},
                                                                   {"(2.0, 0.0)", "(0.0, 1.0)"},
                                                                   {"(2.0, 0.0)", "(1.0, 2.0)"},
                                                                   {"(2.0, 2.0)", "(1.0, 1.0)"},
                                                                   {"(2.0, 2.0)", "(3.0, 1.0)"}};
    EXPECT_EQ(got, want);
}

TEST(BoardSimTest, WonWhenTheKingCanWalkToTheGoal) {
    const BoardSim sim(Level(R"({"id": 1, "board": "kxt\n.r."})"));
    BoardSim::State state = sim.Start();
    // The rook fills (1, 1), the only link between the king's side and the goal, since (1, 0) is a
    // hole.
    EXPECT_FALSE(sim.Won(state));
    Play(sim, state, Sq(1, 1), Sq(2, 1));
    EXPECT_TRUE(sim.Won(state));
    // The route includes the king's own square and the goal, and cuts diagonally through (1, 1)
    // rather than going by (0, 1).
    EXPECT_EQ(sim.Route(state), (std::vector<Vec2>{Sq(0, 0), Sq(1, 1), Sq(2, 0)}));
}

TEST(BoardSimTest, KeyRoundTripsSlidStates) {
    const BoardSim sim(Level(R"({"id": 1, "board": "r.x\nnxx\nk.t", "movables": [
        {"targetPiece": "Hook", "trigger": {"x": 1, "y": 0},
         "blocks": [{"steps": 1, "direction": "Right", "pieces": [{"x": 0, "y": 1}]}]}]})"));
    BoardSim::State state = sim.Start();
    EXPECT_EQ(sim.FromKey(sim.Key(state)), state);
    Play(sim, state, Sq(0, 0), Sq(1, 0));
    // A key that recorded only the starting layout would pass the round trip above; here it must
    // also bring back the slid tile, the knight on it and the active trigger.
    EXPECT_EQ(sim.FromKey(sim.Key(state)), state);
    EXPECT_NE(sim.Key(state), sim.Key(sim.Start()));
}

TEST(BoardSimTest, RaggedLayoutIsRefusedAsTheGameRefusesIt) {
    // The rows are three and two squares wide, and building the simulator must throw rather than
    // fill the gap with a hole.
    EXPECT_THROW(BoardSim(Level(R"({"id": 1, "board": "k.t\n.."})")), std::runtime_error);
}

}  // namespace
