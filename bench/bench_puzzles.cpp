// How long a player waits for a fresh puzzle: each difficulty made from 100 seeds, with
// the median and the worst time (the solver's check of the shipped levels, done once per
// run of the game, is made before the clock starts).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/TextAsset.h"
#include "level/FileUtils.h"
#include "level/LevelCollection.h"
#include "rules/PuzzleGenerator.h"

namespace {

const PuzzleGenerator::KnownLevels& Shipped() {
    static const LevelCollection levels = FileUtils::LoadJsonFile<LevelCollection>(
        TextAsset::FromFile(std::string(KINGSWAY_SOURCE_DIR) + "/assets/levels.json"));
    static const PuzzleGenerator::KnownLevels known(levels);
    return known;
}

void BM_PuzzlePerDifficulty(benchmark::State& state) {
    const auto difficulty = static_cast<PuzzleGenerator::Difficulty>(state.range(0));
    PuzzleGenerator::Options options;
    options.avoid = &Shipped();
    constexpr int kSeeds = 100;
    std::vector<double> ms;
    int found = 0;
    long attempts = 0;
    for (auto _ : state) {
        ms.clear();
        found = 0;
        attempts = 0;
        for (int seed = 1; seed <= kSeeds; ++seed) {
            const auto began = std::chrono::steady_clock::now();
            const auto puzzle =
                PuzzleGenerator::Generate(static_cast<std::uint64_t>(seed), difficulty, options);
            ms.push_back(std::chrono::duration<double, std::milli>(
                             std::chrono::steady_clock::now() - began)
                             .count());
            found += puzzle.found ? 1 : 0;
            attempts += puzzle.attempts;
        }
    }
    std::sort(ms.begin(), ms.end());
    state.SetLabel(PuzzleGenerator::ToText(difficulty));
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["worst_ms"] = ms.back();
    state.counters["found"] = found;
    state.counters["boards_per_puzzle"] = static_cast<double>(attempts) / kSeeds;
}

}  // namespace

BENCHMARK(BM_PuzzlePerDifficulty)
    ->Arg(static_cast<int>(PuzzleGenerator::Difficulty::Easy))
    ->Arg(static_cast<int>(PuzzleGenerator::Difficulty::Medium))
    ->Arg(static_cast<int>(PuzzleGenerator::Difficulty::Hard))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
