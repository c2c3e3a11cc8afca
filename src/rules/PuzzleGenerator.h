#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "level/CalendarDay.h"
#include "level/LevelCollection.h"
#include "level/LevelModel.h"
#include "rules/LevelMeasures.h"
#include "rules/LevelSolver.h"

// Fresh puzzles on demand: a seed and a difficulty give one level, the same on every build,
// proven by the solver, within its difficulty's band of fewest moves, and using only what the
// shipped levels have taught by then. A board is drawn at random and explored whole; the
// puzzle starts from one of its positions that lies the band's number of moves from a win
// with every tile at home, so one exploration offers many lengths to choose from.
class PuzzleGenerator {
public:
    enum class Difficulty { Easy, Medium, Hard };

    struct Band {
        int minMoves;
        int maxMoves;
        std::size_t minStates;  // positions the solver explores before its first win
    };
    static Band BandOf(Difficulty difficulty);

    struct Puzzle {
        bool found = false;  // false only when cancelled or the attempts ran out
        LevelModel level;    // id 0: the caller numbers it
        LevelSolver::Result result;
        Difficulty difficulty = Difficulty::Easy;
        std::uint64_t seed = 0;
        int attempts = 0;  // boards drawn until this one
    };

    // Levels a puzzle must not copy (the shipped ones), each solved once.
    class KnownLevels {
    public:
        explicit KnownLevels(const LevelCollection& levels);
        KnownLevels(const KnownLevels&) = delete;
        KnownLevels& operator=(const KnownLevels&) = delete;
        const std::vector<LevelMeasures::Entry>& Entries() const { return entries_; }

    private:
        std::deque<LevelModel> levels_;
        std::deque<std::vector<LevelSolver::Step>> solutions_;
        std::vector<LevelMeasures::Entry> entries_;
    };

    struct Options {
        const KnownLevels* avoid = nullptr;  // may be null
        // Set from another thread to stop early (found false).
        const std::atomic<bool>* cancel = nullptr;
        // Bumped once per board drawn, for a progress indicator.
        std::atomic<int>* progress = nullptr;
        int maxAttempts = 20000;
    };

    static Puzzle Generate(std::uint64_t seed, Difficulty difficulty, const Options& options);

    // The day's puzzle: its seed and its difficulty (hard at the weekend, medium otherwise).
    static std::uint64_t DailySeed(const CalendarDay& day);
    static Difficulty DailyDifficulty(const CalendarDay& day);

    static const char* ToText(Difficulty difficulty);  // "easy", "medium", "hard"
    static std::optional<Difficulty> ParseDifficulty(const std::string& text);
};
