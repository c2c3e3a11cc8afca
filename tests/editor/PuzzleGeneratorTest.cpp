#include "rules/PuzzleGenerator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "editor/EditableLevel.h"
#include "editor/LevelCode.h"
#include "engine/core/TextAsset.h"
#include "level/CalendarDay.h"
#include "level/FileUtils.h"
#include "rules/BoardSim.h"
#include "rules/LevelGenerator.h"
#include "rules/LevelMeasures.h"
#include "rules/SeededRandom.h"

namespace {

using Difficulty = PuzzleGenerator::Difficulty;

const PuzzleGenerator::KnownLevels& Shipped() {
    static const LevelCollection levels = FileUtils::LoadJsonFile<LevelCollection>(
        TextAsset::FromFile(std::string(KINGSWAY_SOURCE_DIR) + "/assets/levels.json"));
    static const PuzzleGenerator::KnownLevels known(levels);
    return known;
}

PuzzleGenerator::Puzzle Make(std::uint64_t seed, Difficulty d) {
    PuzzleGenerator::Options options;
    options.avoid = &Shipped();
    return PuzzleGenerator::Generate(seed, d, options);
}

std::string CodeOf(const LevelModel& level) {
    return LevelCode::Encode(EditableLevel::FromLevel(level));
}

}  // namespace

// The reference outputs of splitmix64 and whole-number ranges: what every platform draws.
TEST(SeededRandom, DrawsTheReferenceSequence) {
    SeededRandom r(0);
    EXPECT_EQ(r.Next(), 0xE220A8397B1DCDAFull);
    EXPECT_EQ(r.Next(), 0x6E789E6AA1B965F4ull);
    EXPECT_EQ(r.Next(), 0x06C45D188009454Full);
    SeededRandom a(7), b(7);
    std::vector<int> seen(5, 0);
    for (int i = 0; i < 5000; ++i) {
        const int v = a.Between(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LE(v, 7);
        ++seen[static_cast<size_t>(v - 3)];
        EXPECT_EQ(v, b.Between(3, 7));
    }
    for (int n : seen) EXPECT_GT(n, 850);  // about 1000 each
    EXPECT_EQ(r.Below(1), 0);
    EXPECT_EQ(r.Below(0), 0);
}

TEST(LevelGenerator, Log10InThousandthsByWholeNumbers) {
    const std::pair<std::uint64_t, int> cases[] = {
        {1, 0}, {2, 301}, {10, 999}, {1000, 2999}, {20'000, 4300}, {1ull << 40, 12041}};
    for (const auto& [n, milli] : cases) {
        SCOPED_TRACE(n);
        EXPECT_NEAR(LevelGenerator::Log10Milli(n), milli, 1);
    }
}

TEST(CalendarDay, ParsesOnlyRealDaysAndCountsThem) {
    for (const char* bad : {"2027-02-29", "2027-13-01", "2027-00-10", "2027-1-04", "27-01-04",
                            "2027-01-04x", "", "abcd-ef-gh", "2027-04-31", "0000-01-01"})
        EXPECT_FALSE(CalendarDay::Parse(bad)) << bad;
    const auto leap = CalendarDay::Parse("2028-02-29");
    ASSERT_TRUE(leap);
    EXPECT_EQ(leap->ToText(), "2028-02-29");
    const auto day = CalendarDay::Parse("2027-01-04");
    ASSERT_TRUE(day);
    EXPECT_EQ(day->Weekday(), 0);  // a Monday
    EXPECT_EQ(CalendarDay::Parse("1970-01-01")->Number(), 0);
    EXPECT_EQ(CalendarDay::Parse("2000-03-01")->Number() - CalendarDay::Parse("2000-02-28")->Number(), 2);
    EXPECT_EQ(CalendarDay::Parse("2027-01-01")->Number() - CalendarDay::Parse("2026-12-31")->Number(), 1);
    for (long n : {-1000L, 0L, 10'957L, 20'822L, 2'932'896L})
        EXPECT_EQ(CalendarDay::FromNumber(n).Number(), n);
}

// A seed names its puzzle on every build: these codes must never change unless the generator
// is meant to (and then every day's puzzle changes with them).
TEST(PuzzleGenerator, SeedsGiveTheirPuzzles) {
    struct Case {
        std::uint64_t seed;
        Difficulty difficulty;
        const char* code;
    };
    const Case cases[] = {
        {1, Difficulty::Easy, "SwEACEMDQQYWABIAkEojIw"},
        {2, Difficulty::Easy, "SwEACkQAEAUCcREWMQDm-A1y"},
        {3, Difficulty::Easy, "SwEACkRXIVERAAMBAAAK4iuT"},
        {1, Difficulty::Medium, "SwEAD1U1ABABFhERQQBREgAQAHV1rjc"},
        {2, Difficulty::Medium, "SwEADFRHAhNxcREWEQAQAEVB7LE"},
        {3, Difficulty::Medium, "SwEAFlURARcRAQEQJRQRYRYwATQGATECAwTKwELX"},
        {11, Difficulty::Hard, "SwEAD1UwRgERYQFoEhGAAABwAC9wPRE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.seed) + " " + PuzzleGenerator::ToText(c.difficulty));
        const auto puzzle = Make(c.seed, c.difficulty);
        ASSERT_TRUE(puzzle.found);
        EXPECT_EQ(CodeOf(puzzle.level), c.code);
    }
}

TEST(PuzzleGenerator, TheDayNamesItsPuzzle) {
    const auto monday = *CalendarDay::Parse("2027-01-04");
    const auto saturday = *CalendarDay::Parse("2027-01-09");
    EXPECT_EQ(PuzzleGenerator::DailyDifficulty(monday), Difficulty::Medium);
    EXPECT_EQ(PuzzleGenerator::DailyDifficulty(saturday), Difficulty::Hard);
    EXPECT_NE(PuzzleGenerator::DailySeed(monday), PuzzleGenerator::DailySeed(saturday));
    EXPECT_EQ(PuzzleGenerator::DailySeed(monday),
              PuzzleGenerator::DailySeed(*CalendarDay::Parse("2027-01-04")));
}

TEST(PuzzleGenerator, StopsWhenCancelled) {
    std::atomic<bool> cancel{true};
    PuzzleGenerator::Options options;
    options.cancel = &cancel;
    const auto puzzle = PuzzleGenerator::Generate(5, Difficulty::Hard, options);
    EXPECT_FALSE(puzzle.found);
    EXPECT_EQ(puzzle.attempts, 0);
}

// Every puzzle a player can get is in its band and passes what shipped levels must pass.
// A puzzle takes hundreds of boards to find (a hard one some seconds in an optimised build,
// ten times that under the sanitizers the suite runs with), so only a few of each are made
// here; the benchmark makes 100 of each, and the optimised build's levels.PuzzlesKeepTheirBand
// (kingsway-levels generate --check-band 200) 200 of each.
TEST(PuzzleGenerator, PuzzlesPassTheMeasuresInTheirBand) {
    for (Difficulty d : {Difficulty::Easy, Difficulty::Medium, Difficulty::Hard}) {
        const int kCount = d == Difficulty::Easy ? 40 : d == Difficulty::Medium ? 16 : 2;
        const auto band = PuzzleGenerator::BandOf(d);
        std::vector<PuzzleGenerator::Puzzle> puzzles(static_cast<size_t>(kCount));
        // Two at a time: the test machines have two cores.
        std::vector<std::thread> workers;
        for (int w = 0; w < 2; ++w)
            workers.emplace_back([&, w] {
                for (int i = w; i < kCount; i += 2)
                    puzzles[static_cast<size_t>(i)] = Make(1000 + static_cast<std::uint64_t>(i), d);
            });
        for (auto& t : workers) t.join();
        for (int i = 0; i < kCount; ++i) {
            const auto& p = puzzles[static_cast<size_t>(i)];
            SCOPED_TRACE(std::string(PuzzleGenerator::ToText(d)) + " seed " +
                         std::to_string(1000 + i));
            ASSERT_TRUE(p.found);
            const auto report = LevelMeasures::Measure(p.level);
            ASSERT_TRUE(report.solvable);
            EXPECT_GE(report.play.moves, band.minMoves);
            EXPECT_LE(report.play.moves, band.maxMoves);
            EXPECT_GE(report.explored, band.minStates);
            const auto nearest = LevelMeasures::NearestEarlier({&p.level, &report.solution},
                                                               Shipped().Entries());
            EXPECT_EQ(LevelMeasures::Faults(report, nearest), std::vector<std::string>{});
            if (!p.level.movables.empty()) {
                EXPECT_TRUE(report.play.firings > 1 ||
                            (report.play.firstFiring > 0 &&
                             report.play.firstFiring < 0.6 * report.play.moves));
            }
            // Triggers come after the pieces alone, as in the shipped levels.
            if (d == Difficulty::Easy) {
                EXPECT_TRUE(p.level.movables.empty());
            }
            EXPECT_LE(BoardSim(p.level).Width(), 8);
            // A code the game reads back as the same level.
            const auto decoded = LevelCode::Decode(CodeOf(p.level));
            ASSERT_TRUE(decoded.level);
            EXPECT_EQ(*decoded.level, EditableLevel::FromLevel(p.level));
        }
    }
}
