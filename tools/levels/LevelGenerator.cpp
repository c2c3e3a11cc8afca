#include "LevelGenerator.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "level/MovableDirection.h"
#include "rules/LevelSolver.h"
#include "rules/LevelValidator.h"

namespace {

struct Settings {
    int width = 5;
    int height = 4;
    std::string pieces = "rr";
    double holes = 0.2;
    int triggers = 0;
    std::string kinds = "";   // trigger kinds to draw from (piece letters, "a" = Any); default: the pieces and Any
    int blockMax = 3;         // squares per block
    int stepsMax = 2;
    bool diagonal = true;
    int tries = 5000;
    int minMoves = 3;
    int top = 10;
    unsigned seed = 1;
    std::size_t maxStates = 200'000;
    bool kingCorner = false;  // king in a corner and goal in the opposite one
    std::string need;         // "carry", "repress", "diagonal", "slide": what the solution must do
};

struct Candidate {
    LevelModel level;
    LevelSolver::Result result;
};

const char* Help() {
    return "kingsway-levels generate [--width W] [--height H] [--pieces LETTERS] [--holes F]\n"
           "    [--triggers N] [--kinds LETTERS|a] [--block-max N] [--steps-max N] [--straight]\n"
           "    [--tries N] [--min-moves N] [--top N] [--seed N] [--max-states N] [--corners]\n"
           "    [--need carry|repress|diagonal|slide]\n";
}

PieceType::PieceList KindOf(char c) {
    switch (c) {
        case 'b': return PieceType::PieceList::Bishop;
        case 'n': return PieceType::PieceList::Knight;
        case 'q': return PieceType::PieceList::Queen;
        case 'r': return PieceType::PieceList::Hook;
        case 'p': return PieceType::PieceList::Pawn;
        default: return PieceType::PieceList::Any;
    }
}

nlohmann::json ToJson(const LevelModel& level) {
    nlohmann::json j;
    j["id"] = level.id;
    j["board"] = level.board;
    if (!level.movables.empty()) {
        j["movables"] = nlohmann::json::array();
        for (const auto& m : level.movables) {
            nlohmann::json mj;
            mj["targetPiece"] = ToText(m.targetPiece);
            mj["trigger"] = {{"x", static_cast<int>(m.trigger.x)}, {"y", static_cast<int>(m.trigger.y)}};
            mj["blocks"] = nlohmann::json::array();
            for (const auto& b : m.blocks) {
                nlohmann::json bj;
                bj["steps"] = b.steps;
                bj["direction"] = ToText(b.direction);
                bj["pieces"] = nlohmann::json::array();
                for (const auto& p : b.pieces)
                    bj["pieces"].push_back({{"x", static_cast<int>(p.x)}, {"y", static_cast<int>(p.y)}});
                mj["blocks"].push_back(bj);
            }
            j["movables"].push_back(mj);
        }
    }
    return j;
}

bool Random(const Settings& s, std::mt19937& rng, LevelModel& level) {
    const int w = s.width, h = s.height;
    std::vector<char> cells(static_cast<size_t>(w * h), '.');
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (char& c : cells)
        if (unit(rng) < s.holes) c = 'x';
    auto at = [&](int x, int y) -> char& { return cells[static_cast<size_t>(x + w * y)]; };
    std::vector<int> free;
    auto refresh = [&] {
        free.clear();
        for (int i = 0; i < w * h; ++i)
            if (cells[static_cast<size_t>(i)] == '.') free.push_back(i);
    };
    auto pick = [&](char c) {
        refresh();
        if (free.empty()) return false;
        cells[static_cast<size_t>(free[std::uniform_int_distribution<size_t>(0, free.size() - 1)(rng)])] = c;
        return true;
    };
    if (s.kingCorner) {
        at(0, h - 1) = 'k';
        at(w - 1, 0) = 't';
    } else if (!pick('k') || !pick('t')) {
        return false;
    }
    for (char p : s.pieces)
        if (!pick(p)) return false;

    std::string kinds = s.kinds.empty() ? s.pieces + "a" : s.kinds;
    for (int t = 0; t < s.triggers; ++t) {
        refresh();
        std::vector<int> tiles;
        for (int i = 0; i < w * h; ++i)
            if (cells[static_cast<size_t>(i)] != 'x' && cells[static_cast<size_t>(i)] != 't') tiles.push_back(i);
        if (tiles.empty()) return false;
        const int trig = tiles[std::uniform_int_distribution<size_t>(0, tiles.size() - 1)(rng)];
        MovableModel m;
        m.targetPiece = KindOf(kinds[std::uniform_int_distribution<size_t>(0, kinds.size() - 1)(rng)]);
        m.trigger = Vec2{static_cast<float>(trig % w), static_cast<float>(trig / w)};
        MovableSet block;
        const int dirCount = s.diagonal ? 8 : 4;
        block.direction = static_cast<MovableDirection>(std::uniform_int_distribution<int>(0, dirCount - 1)(rng));
        block.steps = std::uniform_int_distribution<int>(1, s.stepsMax)(rng);
        // A short run of tiles along a row or a column.
        std::vector<int> all;
        for (int i = 0; i < w * h; ++i)
            if (cells[static_cast<size_t>(i)] != 'x') all.push_back(i);
        const int first = all[std::uniform_int_distribution<size_t>(0, all.size() - 1)(rng)];
        const bool alongRow = unit(rng) < 0.5;
        const int length = std::uniform_int_distribution<int>(1, s.blockMax)(rng);
        for (int k = 0; k < length; ++k) {
            const int x = first % w + (alongRow ? k : 0), y = first / w + (alongRow ? 0 : k);
            if (x >= w || y >= h || at(x, y) == 'x') break;
            block.pieces.push_back(Vec2{static_cast<float>(x), static_cast<float>(y)});
        }
        m.blocks.push_back(block);
        level.movables.push_back(m);
    }
    level.board.clear();
    for (int y = 0; y < h; ++y) {
        if (y > 0) level.board += '\n';
        for (int x = 0; x < w; ++x) level.board += at(x, y);
    }
    return true;
}

// Whether the shortest solution shows what a level is meant to teach.
bool SolutionDoes(const LevelModel& level, const LevelSolver::Result& result, const std::string& need) {
    const BoardSim sim(level);
    BoardSim::State state = sim.Start();
    std::vector<int> firings(level.movables.size(), 0);
    bool carry = false, diagonal = false, slide = false;
    for (const auto& step : result.solution) {
        const BoardSim::Move move{sim.TileAt(state, step.from), sim.TileAt(state, step.to)};
        const BoardSim::State before = state;
        BoardSim::Report report;
        sim.Apply(state, move, &report);
        for (int m : report.fired) {
            ++firings[static_cast<size_t>(m)];
            for (const auto& b : sim.Triggers()[static_cast<size_t>(m)].blocks)
                if (b.vx != 0 && b.vy != 0 && !b.squares.empty()) diagonal = true;
        }
        if (!report.slidTiles.empty()) slide = true;
        for (int t : report.slidTiles)
            if (state.tiles[static_cast<size_t>(t)].piece != 0 &&
                state.tiles[static_cast<size_t>(t)].piece != 'k')
                carry = true;
    }
    if (need == "carry") return carry;
    if (need == "diagonal") return diagonal;
    if (need == "slide") return slide;
    if (need == "repress") return std::any_of(firings.begin(), firings.end(), [](int f) { return f >= 3; });
    return true;
}

// One idea per level: every piece and every trigger must make the level longer; one that
// can go without the shortest solution getting shorter is noise.
bool EveryPartServes(const LevelModel& level, int moves, const LevelSolver::Options& solve) {
    for (size_t i = 0; i < level.board.size(); ++i) {
        const char c = level.board[i];
        if (c == '.' || c == 'x' || c == 't' || c == 'k' || c == '\n') continue;
        LevelModel without = level;
        without.board[i] = '.';
        const auto r = LevelSolver::Solve(without, solve);
        if (r.solvable && !r.openAtStart && r.fewestMoves >= moves) return false;
    }
    for (size_t m = 0; m < level.movables.size(); ++m) {
        LevelModel without = level;
        without.movables.erase(without.movables.begin() + static_cast<long>(m));
        const auto r = LevelSolver::Solve(without, solve);
        if (r.solvable && !r.openAtStart && r.fewestMoves >= moves) return false;
    }
    return true;
}

}  // namespace

int LevelGenerator::Main(int argc, char** argv) {
    Settings s;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) throw std::runtime_error(flag + " needs a value");
            return argv[++i];
        };
        try {
            if (flag == "--width") s.width = std::stoi(next());
            else if (flag == "--height") s.height = std::stoi(next());
            else if (flag == "--pieces") s.pieces = next();
            else if (flag == "--holes") s.holes = std::stod(next());
            else if (flag == "--triggers") s.triggers = std::stoi(next());
            else if (flag == "--kinds") s.kinds = next();
            else if (flag == "--block-max") s.blockMax = std::stoi(next());
            else if (flag == "--steps-max") s.stepsMax = std::stoi(next());
            else if (flag == "--straight") s.diagonal = false;
            else if (flag == "--tries") s.tries = std::stoi(next());
            else if (flag == "--min-moves") s.minMoves = std::stoi(next());
            else if (flag == "--top") s.top = std::stoi(next());
            else if (flag == "--seed") s.seed = static_cast<unsigned>(std::stoul(next()));
            else if (flag == "--max-states") s.maxStates = std::stoul(next());
            else if (flag == "--corners") s.kingCorner = true;
            else if (flag == "--need") s.need = next();
            else {
                std::cerr << Help();
                return flag == "--help" ? 0 : 2;
            }
        } catch (const std::exception& e) {
            std::cerr << "kingsway-levels generate: " << flag << ": " << e.what() << "\n" << Help();
            return 2;
        }
    }
    if (s.width < 2 || s.height < 1 || s.width * s.height < static_cast<int>(s.pieces.size()) + 2) {
        std::cerr << "kingsway-levels generate: the board is too small for its pieces\n";
        return 2;
    }

    std::mt19937 rng(s.seed);
    std::vector<Candidate> kept;
    LevelValidator::Options check;
    check.exploreStates = 20'000;
    LevelSolver::Options solve;
    solve.maxStates = s.maxStates;
    for (int t = 0; t < s.tries; ++t) {
        LevelModel level;
        level.id = t + 1;
        if (!Random(s, rng, level)) continue;
        if (LevelValidator::HasFaults(LevelValidator::ValidateLevel(level, check))) continue;
        auto result = LevelSolver::Solve(level, solve);
        if (!result.solvable || result.openAtStart || result.fewestMoves < s.minMoves) continue;
        if (!s.need.empty() && !SolutionDoes(level, result, s.need)) continue;
        if (!EveryPartServes(level, result.fewestMoves, solve)) continue;
        kept.push_back({std::move(level), std::move(result)});
    }
    std::sort(kept.begin(), kept.end(), [](const Candidate& a, const Candidate& b) {
        if (a.result.fewestMoves != b.result.fewestMoves) return a.result.fewestMoves > b.result.fewestMoves;
        return a.result.statesExplored > b.result.statesExplored;
    });
    if (static_cast<int>(kept.size()) > s.top) kept.resize(static_cast<size_t>(s.top));
    for (const auto& c : kept) {
        std::printf("# try %d: %d moves, %zu states\n", c.level.id, c.result.fewestMoves,
                    c.result.statesExplored);
        std::string board = c.level.board;
        size_t start = 0;
        while (start <= board.size()) {
            const size_t end = board.find('\n', start);
            std::printf("#   %s\n", board.substr(start, end == std::string::npos ? end : end - start).c_str());
            if (end == std::string::npos) break;
            start = end + 1;
        }
        std::printf("%s\n", ToJson(c.level).dump().c_str());
    }
    return 0;
}
