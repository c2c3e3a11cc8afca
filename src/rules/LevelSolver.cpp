#include "rules/LevelSolver.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

namespace {

constexpr std::uint32_t NONE = 0xFFFFFFFFu;
constexpr std::size_t MAX_FAULTS = 32;

}  // namespace

LevelSolver::Result LevelSolver::Solve(const LevelModel& level, const Options& options) {
    const BoardSim sim(level);
    return Solve(sim, options);
}

std::vector<LevelSolver::Step> LevelSolver::Replay(const BoardSim& sim,
                                                   const std::vector<BoardSim::Move>& moves) {
    return Replay(sim, sim.Start(), moves);
}

std::vector<LevelSolver::Step> LevelSolver::Replay(const BoardSim& sim, BoardSim::State state,
                                                   const std::vector<BoardSim::Move>& moves) {
    std::vector<Step> steps;
    for (const BoardSim::Move& move : moves) {
        const auto& from = state.tiles[static_cast<size_t>(move.source)];
        const auto& to = state.tiles[static_cast<size_t>(move.target)];
        steps.push_back({BoardSim::SquareOf(from), BoardSim::SquareOf(to), from.piece});
        sim.Apply(state, move);
    }
    return steps;
}

LevelSolver::Result LevelSolver::Solve(const BoardSim& sim, const Options& options) {
    return Solve(sim, sim.Start(), options);
}

LevelSolver::Result LevelSolver::Solve(const BoardSim& sim, const BoardSim::State& from,
                                       const Options& options) {
    Result result;
    result.openAtStart = sim.Won(from);

    // States are numbered in the order they are found; breadth-first, that order is also
    // the order of their distance from the start, so the first won state found is nearest.
    std::unordered_map<std::string, std::uint32_t> seen;
    std::vector<const std::string*> keys;
    std::vector<std::uint32_t> parent;
    std::vector<BoardSim::Move> via;
    std::vector<std::uint8_t> won;
    std::vector<std::uint16_t> depth;
    // Forward edges, contiguous per state, for the dead-end count of a full exploration.
    std::vector<std::uint32_t> edgeStart;
    std::vector<std::uint32_t> edges;
    const bool full = !options.stopAtWin;

    auto add = [&](std::string key, std::uint32_t from, BoardSim::Move move) -> std::uint32_t {
        auto [it, inserted] = seen.emplace(std::move(key), static_cast<std::uint32_t>(keys.size()));
        if (!inserted) return it->second;
        keys.push_back(&it->first);
        parent.push_back(from);
        via.push_back(move);
        won.push_back(0);
        depth.push_back(from == NONE ? 0 : static_cast<std::uint16_t>(depth[from] + 1));
        return it->second;
    };
    add(sim.Key(from), NONE, {});

    auto pathTo = [&](std::uint32_t index) {
        std::vector<BoardSim::Move> moves;
        for (std::uint32_t i = index; parent[i] != NONE; i = parent[i]) moves.push_back(via[i]);
        std::reverse(moves.begin(), moves.end());
        return moves;
    };

    std::uint32_t firstWin = NONE;
    bool bounded = false;
    std::unordered_set<std::string> faultMessages;
    std::vector<BoardSim::Move> moves;
    BoardSim::Report report;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (options.cancel != nullptr && options.cancel->load(std::memory_order_relaxed)) {
            result.limitReached = true;
            break;
        }
        if (full) edgeStart.push_back(static_cast<std::uint32_t>(edges.size()));
        if (won[i]) continue;  // the level ends there
        // Breadth-first, every state after this one is at least as deep.
        if (options.maxMoves >= 0 && depth[i] >= options.maxMoves) {
            bounded = true;
            break;
        }
        const BoardSim::State state = sim.FromKey(*keys[i]);
        sim.LegalMoves(state, moves);
        for (const BoardSim::Move& move : moves) {
            BoardSim::State child = state;
            BoardSim::Report* r = nullptr;
            if (options.collectFaults) {
                report = {};
                r = &report;
            }
            sim.Apply(child, move, r);
            if (r) {
                for (const std::string& message : r->faults) {
                    if (result.faults.size() >= MAX_FAULTS || !faultMessages.insert(message).second)
                        continue;
                    auto path = pathTo(static_cast<std::uint32_t>(i));
                    path.push_back(move);
                    result.faults.push_back({message, Replay(sim, from, path)});
                }
            }
            const std::size_t before = keys.size();
            const std::uint32_t index = add(sim.Key(child), static_cast<std::uint32_t>(i), move);
            if (full) edges.push_back(index);
            if (keys.size() == before) continue;
            if (sim.Won(child)) {
                won[index] = 1;
                if (firstWin == NONE) {
                    firstWin = index;
                    result.statesExplored = keys.size();
                }
            }
            if (firstWin != NONE && !full) break;
            if (keys.size() >= options.maxStates) break;
        }
        if (firstWin != NONE && !full) break;
        if (keys.size() >= options.maxStates) {
            result.limitReached = true;
            break;
        }
    }

    if (firstWin != NONE) {
        const auto solution = pathTo(firstWin);
        result.solvable = true;
        result.fewestMoves = static_cast<int>(solution.size());
        result.solution = Replay(sim, from, solution);
    } else {
        result.statesExplored = keys.size();
    }
    if (!full || result.limitReached || bounded) return result;

    // Dead ends: walk the edges backwards from every won state; what is never reached cannot
    // be won from.
    const std::size_t count = keys.size();
    edgeStart.push_back(static_cast<std::uint32_t>(edges.size()));
    std::vector<std::uint32_t> inCount(count + 1, 0);
    for (std::uint32_t to : edges) ++inCount[to + 1];
    for (std::size_t i = 1; i <= count; ++i) inCount[i] += inCount[i - 1];
    std::vector<std::uint32_t> incoming(edges.size());
    {
        std::vector<std::uint32_t> fill(inCount.begin(), inCount.end() - 1);
        for (std::size_t from = 0; from < count; ++from)
            for (std::uint32_t e = edgeStart[from]; e < edgeStart[from + 1]; ++e)
                incoming[fill[edges[e]]++] = static_cast<std::uint32_t>(from);
    }
    std::vector<std::uint8_t> canWin(count, 0);
    std::vector<std::uint32_t> queue;
    for (std::size_t i = 0; i < count; ++i) {
        if (won[i]) {
            canWin[i] = 1;
            queue.push_back(static_cast<std::uint32_t>(i));
        }
    }
    for (std::size_t q = 0; q < queue.size(); ++q) {
        const std::uint32_t to = queue[q];
        for (std::uint32_t e = inCount[to]; e < inCount[to + 1]; ++e) {
            const std::uint32_t from = incoming[e];
            if (!canWin[from]) {
                canWin[from] = 1;
                queue.push_back(from);
            }
        }
    }
    result.reachable = count;
    result.winning = static_cast<std::size_t>(std::count(won.begin(), won.end(), 1));
    result.deadEnds = static_cast<std::size_t>(std::count(canWin.begin(), canWin.end(), 0));
    return result;
}

int LevelSolver::WinDistances::MovesToWin(const std::string& key) const {
    if (!complete) return -2;
    const auto it = index.find(key);
    if (it == index.end()) return -2;
    return moves[it->second];
}

LevelSolver::WinDistances LevelSolver::DistancesToWin(const BoardSim& sim, const Options& options) {
    WinDistances out;
    // Forward: every reachable position and its moves (a won one ends the level there).
    std::vector<const std::string*> keys;
    std::vector<std::uint8_t> won;
    std::vector<std::uint32_t> edgeStart, edges;
    auto add = [&](std::string key) -> std::uint32_t {
        auto [it, inserted] =
            out.index.emplace(std::move(key), static_cast<std::uint32_t>(keys.size()));
        if (inserted) {
            keys.push_back(&it->first);
            won.push_back(0);
        }
        return it->second;
    };
    add(sim.Key(sim.Start()));
    won[0] = sim.Won(sim.Start()) ? 1 : 0;
    std::vector<BoardSim::Move> moves;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (options.cancel != nullptr && options.cancel->load(std::memory_order_relaxed)) return {};
        edgeStart.push_back(static_cast<std::uint32_t>(edges.size()));
        if (won[i]) continue;
        const BoardSim::State state = sim.FromKey(*keys[i]);
        sim.LegalMoves(state, moves);
        for (const BoardSim::Move& move : moves) {
            BoardSim::State child = state;
            sim.Apply(child, move);
            const std::size_t before = keys.size();
            const std::uint32_t index = add(sim.Key(child));
            if (keys.size() != before && sim.Won(child)) won[index] = 1;
            edges.push_back(index);
        }
        if (keys.size() > options.maxStates) return {};
    }
    edgeStart.push_back(static_cast<std::uint32_t>(edges.size()));

    // Backward from every won position: the first time a position is reached is its distance.
    const std::size_t count = keys.size();
    std::vector<std::uint32_t> inStart(count + 1, 0);
    for (std::uint32_t to : edges) ++inStart[to + 1];
    for (std::size_t i = 1; i <= count; ++i) inStart[i] += inStart[i - 1];
    std::vector<std::uint32_t> incoming(edges.size());
    {
        std::vector<std::uint32_t> fill(inStart.begin(), inStart.end() - 1);
        for (std::size_t from = 0; from < count; ++from)
            for (std::uint32_t e = edgeStart[from]; e < edgeStart[from + 1]; ++e)
                incoming[fill[edges[e]]++] = static_cast<std::uint32_t>(from);
    }
    out.moves.assign(count, -1);
    std::vector<std::uint32_t> queue;
    for (std::size_t i = 0; i < count; ++i)
        if (won[i]) {
            out.moves[i] = 0;
            queue.push_back(static_cast<std::uint32_t>(i));
        }
    for (std::size_t q = 0; q < queue.size(); ++q) {
        const std::uint32_t to = queue[q];
        for (std::uint32_t e = inStart[to]; e < inStart[to + 1]; ++e) {
            const std::uint32_t from = incoming[e];
            if (out.moves[from] >= 0) continue;
            out.moves[from] = out.moves[to] + 1;
            queue.push_back(from);
        }
    }
    out.complete = true;
    return out;
}
