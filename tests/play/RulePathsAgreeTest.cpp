// The solver's two forms of the rules must never disagree: which moves are legal and in
// what order, what each of them leads to, and the win. The games are played by clicks
// through the real scene, so the board on screen (tiles, pieces, trigger rings) is checked
// at every position against the game's match and the replayed state as well.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "play/GameSceneFixture.h"
#include "rules/BoardSim.h"
#include "rules/LevelSolver.h"
#include "rules/PackedSim.h"

namespace {

// What the played moves have shown, so a fixture that stops exercising a case is noticed.
struct Seen {
    int slides = 0;
    int carried = 0;      // slides that carried a piece on a sliding tile
    int twoTriggers = 0;  // moves that fired two triggers
    int offBoard = 0;     // tiles slid outside the layout's rectangle
};

class RulePathsAgreeTest : public GameSceneFixture {
protected:
    // What the scene shows, read from its objects: every tile's square and piece, and
    // the rings of the triggers it shows fired.
    BoardSim::State Shown() {
        BoardSim::State shown;
        for (const Tile* tile : board().tiles) {
            const Vec2 square = tile->Coordinates();
            BoardSim::Cell cell{static_cast<int>(square.x), static_cast<int>(square.y), 0};
            if (const Piece* piece = tile->CurrentPiece()) cell.piece = piece->Code().at(0);
            shown.tiles.push_back(cell);
            if (tile->HasMovable() && tile->TriggerActive())
                shown.active |= std::uint64_t{1} << (tile->Movable() - board().model->movables.data());
        }
        return shown;
    }

    // Compares the board on screen and the game's match with `state`, then both forms'
    // answers from there.
    void CheckPosition(const BoardSim& sim, const PackedSim* packed, const BoardSim::State& state) {
        ASSERT_NE(board().GetMatch(), nullptr);
        ASSERT_EQ(board().GetMatch()->Current(), state) << "the game's match differs";
        ASSERT_EQ(Shown(), state) << "the board on screen differs from the match";

        const bool won = sim.Won(state);
        std::vector<BoardSim::Move> moves;
        sim.LegalMoves(state, moves);

        if (packed == nullptr) return;
        const auto key = packed->Pack(state);
        ASSERT_TRUE(key.has_value());
        EXPECT_EQ(packed->Unpack(*key), state);
        EXPECT_EQ(packed->Won(*key), won);
        std::vector<PackedSim::Child> children;
        packed->Expand(*key, children);
        ASSERT_EQ(children.size(), moves.size());
        for (size_t i = 0; i < moves.size(); ++i) {
            EXPECT_EQ(children[i].source, moves[i].source);
            EXPECT_EQ(children[i].target, moves[i].target);
            BoardSim::State after = state;
            sim.Apply(after, moves[i]);
            EXPECT_EQ(packed->Unpack(children[i].key), after) << "move " << i;
        }
    }

    // Plays `move` by clicking its two squares, lets the slide and the completion check run,
    // and plays it on `state` too.
    void Play(const BoardSim& sim, BoardSim::State& state, BoardSim::Move move, Seen& seen) {
        const auto& from = state.tiles[static_cast<size_t>(move.source)];
        const auto& to = state.tiles[static_cast<size_t>(move.target)];
        Click(static_cast<float>(from.x), static_cast<float>(from.y));
        Click(static_cast<float>(to.x), static_cast<float>(to.y));
        Advance(0.5);
        BoardSim::Report report;
        sim.Apply(state, move, &report);
        ASSERT_TRUE(report.faults.empty()) << report.faults.front();
        if (report.fired.size() == 2) ++seen.twoTriggers;
        if (!report.slidTiles.empty()) ++seen.slides;
        for (int tile : report.slidTiles) {
            const auto& cell = state.tiles[static_cast<size_t>(tile)];
            if (cell.piece != 0) ++seen.carried;
            if (cell.x < 0 || cell.y < 0 || cell.x >= sim.Width() || cell.y >= sim.Height())
                ++seen.offBoard;
        }
    }

    // Random games of up to `length` moves on level `id`, then every position compared.
    void PlayRandomGames(int id, int games, int length, Seen& seen) {
        std::mt19937 random(static_cast<unsigned>(id));
        for (int game = 0; game < games; ++game) {
            Load(id);
            const BoardSim sim(*board().model);
            const auto packed = PackedSim::Build(sim);
            BoardSim::State state = sim.Start();
            for (int turn = 0; turn <= length; ++turn) {
                CheckPosition(sim, packed.get(), state);
                if (HasFatalFailure() || sim.Won(state)) break;
                std::vector<BoardSim::Move> moves;
                sim.LegalMoves(state, moves);
                if (moves.empty() || turn == length) break;
                Play(sim, state, moves[random() % moves.size()], seen);
                if (HasFatalFailure()) return;
            }
        }
    }
};

std::string FileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

const std::string LEVELS = std::string(KINGSWAY_SOURCE_DIR) + "/assets/levels.json";

std::vector<int> ShippedIds() {
    const auto file = nlohmann::json::parse(FileText(LEVELS));
    std::vector<int> ids;
    for (const auto& level : file.at("levels")) ids.push_back(level.at("id").get<int>());
    return ids;
}

class RulePathsAgreeOnShippedLevel : public RulePathsAgreeTest,
                                     public ::testing::WithParamInterface<int> {};

// The solver's own solution, played to the win, then a random game.
TEST_P(RulePathsAgreeOnShippedLevel, SolutionAndRandomGame) {
    Build(FileText(LEVELS));
    Load(GetParam());
    const BoardSim sim(*board().model);
    const auto packed = PackedSim::Build(sim);
    const auto solution = LevelSolver::Solve(sim, LevelSolver::Options{});
    ASSERT_TRUE(solution.solvable);
    BoardSim::State state = sim.Start();
    Seen seen;
    for (const auto& step : solution.solution) {
        CheckPosition(sim, packed.get(), state);
        if (HasFatalFailure()) return;
        Play(sim, state, {sim.TileAt(state, step.from), sim.TileAt(state, step.to)}, seen);
        if (HasFatalFailure()) return;
    }
    CheckPosition(sim, packed.get(), state);
    EXPECT_TRUE(sim.Won(state));
    PlayRandomGames(GetParam(), 1, 8, seen);
}

INSTANTIATE_TEST_SUITE_P(Levels, RulePathsAgreeOnShippedLevel, ::testing::ValuesIn(ShippedIds()),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// The cases the shipped levels may not show: a rook leaving one trigger for another (both
// fire, the target's first), a block carrying the bishop on it, a tile sliding off the
// board, and an upper-case queen, which moves as a queen but fires a Bishop trigger. The
// king is walled in, so no move ends the game.
TEST_F(RulePathsAgreeTest, TriggerCornersPlayAlike) {
    Build(R"({"levels": [{"id": 1, "board": "kx.xxt\nxx.b..\n..r.n.\n.Q.p..", "movables": [
      {"targetPiece": "Hook", "trigger": {"x": 2, "y": 1},
       "blocks": [{"steps": 1, "direction": "Up", "pieces": [{"x": 3, "y": 1}, {"x": 4, "y": 1}]}]},
      {"targetPiece": "Any", "trigger": {"x": 2, "y": 0},
       "blocks": [{"steps": 2, "direction": "Left", "pieces": [{"x": 0, "y": 3}]}]},
      {"targetPiece": "Bishop", "trigger": {"x": 2, "y": 3},
       "blocks": [{"steps": 1, "direction": "Right", "pieces": [{"x": 5, "y": 3}]}]}]}]})");
    Load(1);
    const BoardSim sim(*board().model);
    const auto packed = PackedSim::Build(sim);
    ASSERT_NE(packed, nullptr);
    BoardSim::State state = sim.Start();
    Seen seen;
    const Vec2 script[][2] = {
        {{2, 2}, {2, 1}},  // the rook onto its trigger: the bishop's tile rises
        {{2, 1}, {2, 0}},  // off it onto the Any trigger: back down, and (0, 3) leaves
        {{1, 3}, {2, 3}},  // the upper-case queen fires the Bishop trigger
        {{3, 3}, {3, 2}},  // a pawn step
        {{4, 2}, {2, 1}},  // a knight onto the rook's trigger fires nothing
    };
    for (const auto& step : script) {
        CheckPosition(sim, packed.get(), state);
        if (HasFatalFailure()) return;
        const BoardSim::Move move{sim.TileAt(state, step[0]), sim.TileAt(state, step[1])};
        ASSERT_TRUE(sim.IsLegal(state, move)) << text::ToText(step[0]) << text::ToText(step[1]);
        Play(sim, state, move, seen);
        if (HasFatalFailure()) return;
    }
    CheckPosition(sim, packed.get(), state);
    EXPECT_EQ(seen.twoTriggers, 1);
    EXPECT_GE(seen.carried, 2);   // the bishop up and back down
    EXPECT_EQ(seen.offBoard, 2);  // (0, 3) to the left, (5, 3) to the right
    PlayRandomGames(1, 4, 12, seen);
}

}  // namespace
