/*
 * Makes puzzles from seeds, either one for a given seed, one for a calendar day, or a whole batch
 * that is checked and summarised. Puzzle and Daily parse their arguments, load the level file that
 * new puzzles must keep clear of, and pass it to the generator as known levels. Single puzzles go
 * to Print; a batch goes to CheckBand, which generates on several threads and judges each puzzle
 * with Shortfalls. The known levels are shared by pointer, so they must outlive the generating
 * calls.
 */
#include "PuzzleCommands.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "editor/EditableLevel.h"
#include "editor/LevelCode.h"
#include "engine/core/TextAsset.h"
#include "level/CalendarDay.h"
#include "level/FileUtils.h"
#include "level/LevelCollection.h"
#include "rules/BoardSim.h"
#include "rules/LevelGenerator.h"
#include "rules/LevelMeasures.h"
#include "rules/PuzzleGenerator.h"

namespace {

// The request was understood, but no puzzle was found or a checked one fell short.
constexpr int EXIT_FAULT = 1;
// Also the result when the level file does not load or the day does not parse.
constexpr int EXIT_USAGE = 2;

int Usage() {
    std::cerr << "usage:\n"
                 "  kingsway-levels generate --seed S --difficulty easy|medium|hard "
                 "[--levels FILE]\n"
                 "  kingsway-levels generate --check-band N [--difficulty D] [--first-seed S] "
                 "[--jobs J] [--levels FILE]\n"
                 "  kingsway-levels daily YYYY-MM-DD [--levels FILE]\n";
    return EXIT_USAGE;
}

// The message is printed here, so callers just test for an empty result and return EXIT_USAGE.
std::optional<LevelCollection> LoadAvoid(const std::string& path) {
    try {
        return FileUtils::LoadJsonFile<LevelCollection>(TextAsset::FromFile(path));
    } catch (const std::exception& e) {
        std::cerr << "error: " << e.what() << "\n";
        return std::nullopt;
    }
}

// Writes the heading and board behind #, then the JSON record, then the share code. A search that
// found nothing gives an error before the level is touched.
int Print(const PuzzleGenerator::Puzzle& puzzle, const std::string& title) {
    if (!puzzle.found) {
        std::cerr << "error: no puzzle found for " << title << "\n";
        return EXIT_FAULT;
    }
    std::printf("# %s: %s, %d moves, %zu states\n", title.c_str(),
                PuzzleGenerator::ToText(puzzle.difficulty), puzzle.result.fewestMoves,
                puzzle.result.statesExplored);
    const std::string& board = puzzle.level.board;
    // When no newline is left, end is npos: the rest of the board is printed as the last row and
    // the loop breaks.
    for (size_t start = 0; start <= board.size();) {
        const size_t end = board.find('\n', start);
        std::printf("#   %s\n", board.substr(start, end == std::string::npos ? end : end - start)
                                     .c_str());
        if (end == std::string::npos) break;
        start = end + 1;
    }
    std::printf("%s\n", LevelGenerator::ToJson(puzzle.level).dump().c_str());
    std::printf("code %s\n", LevelCode::Encode(EditableLevel::FromLevel(puzzle.level)).c_str());
    return 0;
}

// Why a puzzle falls short of what every puzzle a player gets must be, measured afresh
// from the level alone: its band, the shipped levels' measures, a trigger that does real
// work, and a code that reads back as the same level. Empty when it passes.
std::vector<std::string> Shortfalls(const PuzzleGenerator::Puzzle& p,
                                    const PuzzleGenerator::KnownLevels& known) {
    // Two cases return at once, no puzzle and no solution, because the later measures depend on
    // both. The rest add up, so one puzzle can report several faults.
    std::vector<std::string> out;
    if (!p.found) return {"no puzzle found"};
    const auto band = PuzzleGenerator::BandOf(p.difficulty);
    const auto report = LevelMeasures::Measure(p.level);
    if (!report.solvable) return {"not solvable"};
    // The move count comes from the fresh report, not from p.result, so the generator's own
    // figures are not taken on trust.
    if (report.play.moves < band.minMoves || report.play.moves > band.maxMoves)
        out.push_back(std::to_string(report.play.moves) + " moves, outside the band");
    if (report.explored < band.minStates)
        out.push_back(std::to_string(report.explored) + " positions explored, too few");
    const auto nearest =
        LevelMeasures::NearestEarlier({&p.level, &report.solution}, known.Entries());
    for (const auto& fault : LevelMeasures::Faults(report, nearest)) out.push_back(fault);
    // Triggers are optional, but one that is present must earn its place. Two or more firings are
    // enough. A single firing must come after move 0 and before LATE_FIRING times the move count;
    // a trigger that does not fire at all is reported under the same words.
    if (!p.level.movables.empty()) {
        if (p.difficulty == PuzzleGenerator::Difficulty::Easy)
            out.push_back("a trigger in an easy puzzle");
        if (report.play.firings <= 1 &&
            !(report.play.firstFiring > 0 &&
              report.play.firstFiring < LevelMeasures::LATE_FIRING * report.play.moves))
            out.push_back("its trigger fires once, late");
    }
    if (BoardSim(p.level).Width() > 8) out.push_back("wider than 8");
    // Encodes and decodes the level, then compares both sides as EditableLevel. The test for a
    // missing level comes first because the comparison dereferences it.
    const auto decoded = LevelCode::Decode(LevelCode::Encode(EditableLevel::FromLevel(p.level)));
    if (!decoded.level || !(*decoded.level == EditableLevel::FromLevel(p.level)))
        out.push_back("its code reads back as another level");
    return out;
}

// The value at fraction q of the sorted list: 0 gives the smallest, 1 the largest, 0.5 the median.
// With 4 values, 0.5 picks index 2, the upper of the middle two, and 1 would give index 4, which
// min pulls back to 3. The list must not be empty, as size() - 1 would wrap around. It is taken by
// value, so sorting leaves the caller's order alone.
template <class T>
T At(std::vector<T> v, double q) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))];
}

// N puzzles of each difficulty (or of one), from seeds first to first + N - 1, each checked
// as above; the figures per difficulty, every shortfall named by its seed. Exit 1 if any.
int CheckBand(int count, std::optional<PuzzleGenerator::Difficulty> only, std::uint64_t first,
              int jobs, const PuzzleGenerator::KnownLevels& known) {
    using Difficulty = PuzzleGenerator::Difficulty;
    int failed = 0;
    for (Difficulty d : {Difficulty::Easy, Difficulty::Medium, Difficulty::Hard}) {
        if (only && *only != d) continue;
        struct Made {
            PuzzleGenerator::Puzzle puzzle;
            double ms = 0;
            std::vector<std::string> shortfalls;
        };
        // Sized up front so that threads can fill different elements without a lock.
        std::vector<Made> made(static_cast<size_t>(count));
        std::atomic<int> next{0};
        auto work = [&] {
            PuzzleGenerator::Options options;
            options.avoid = &known;
            // The atomic post-increment hands each index to exactly one worker, and a slow puzzle
            // does not hold up the others. Each worker runs next past count once before it stops,
            // which is harmless since that index is not used.
            for (int i = next++; i < count; i = next++) {
                Made& m = made[static_cast<size_t>(i)];
                const auto began = std::chrono::steady_clock::now();
                m.puzzle =
                    PuzzleGenerator::Generate(first + static_cast<std::uint64_t>(i), d, options);
                m.ms = std::chrono::duration<double, std::milli>(
                           std::chrono::steady_clock::now() - began)
                           .count();
                // Done after the clock is read, so the reported time covers generation and not the
                // checks.
                m.shortfalls = Shortfalls(m.puzzle, known);
            }
        };
        std::vector<std::thread> workers;
        // The calling thread works too, so this starts one fewer than jobs; with one job no thread
        // is created.
        for (int j = 1; j < jobs; ++j) workers.emplace_back(work);
        work();
        for (auto& t : workers) t.join();

        std::vector<int> moves;
        std::vector<std::size_t> explored;
        std::vector<double> ms;
        std::vector<int> boards;
        int passed = 0;
        // Walks the results by index once the threads are joined, so shortfalls are listed in seed
        // order whichever thread finished first.
        for (int i = 0; i < count; ++i) {
            const Made& m = made[static_cast<size_t>(i)];
            ms.push_back(m.ms);
            boards.push_back(m.puzzle.attempts);
            // A seed without a puzzle has no moves or states to count, but its time and attempts
            // above still enter the figures.
            if (m.puzzle.found) {
                moves.push_back(m.puzzle.result.fewestMoves);
                explored.push_back(m.puzzle.result.statesExplored);
            }
            if (m.shortfalls.empty()) {
                ++passed;
                continue;
            }
            for (const auto& why : m.shortfalls)
                std::printf("%s seed %llu: %s\n", PuzzleGenerator::ToText(d),
                            static_cast<unsigned long long>(first) + static_cast<unsigned>(i),
                            why.c_str());
        }
        failed += count - passed;
        std::printf("%s: %d of %d pass", PuzzleGenerator::ToText(d), passed, count);
        // Guards At against empty lists; explored is filled together with moves. The lists of
        // boards and times hold count entries, and Puzzle lets through no count below 1.
        if (!moves.empty())
            std::printf("; moves %d-%d (median %d); explored %zu-%zu (median %zu)",
                        At(moves, 0), At(moves, 1), At(moves, 0.5), At(explored, 0),
                        At(explored, 1), At(explored, 0.5));
        std::printf("; boards median %d, most %d; time median %.0f ms, worst %.0f ms\n",
                    At(boards, 0.5), At(boards, 1), At(ms, 0.5), At(ms, 1));
    }
    return failed == 0 ? 0 : EXIT_FAULT;
}

}  // namespace

// Lets GenerateCommand::Main choose between this puzzle path and its own random search before it
// parses anything.
bool WantsPuzzle(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--difficulty" || std::string(argv[i]) == "--check-band")
            return true;
    return false;
}

int Puzzle(int argc, char** argv) {
    std::optional<std::uint64_t> seed, check, first, jobs;
    std::optional<PuzzleGenerator::Difficulty> difficulty;
    std::string levels = "assets/levels.json";
    // A whole number, 0 or more, and nothing else.
    auto number = [](const std::string& value, std::optional<std::uint64_t>& out) {
        try {
            size_t used = 0;
            // stoull would accept -1 and wrap it to a huge number, so a leading minus is refused
            // first. The length test below refuses trailing text such as 12x.
            if (value.empty() || value[0] == '-') return false;
            out = std::stoull(value, &used);
            return used == value.size();
        } catch (const std::exception&) {
            return false;
        }
    };
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        // All flags here take a value, so arguments are read in pairs and a flag left alone at the
        // end is an error.
        if (i + 1 >= argc) return Usage();
        const std::string value = argv[++i];
        if (flag == "--seed") {
            if (!number(value, seed)) return Usage();
        } else if (flag == "--check-band") {
            // The upper bound also ensures that the count fits the int it is cast to for
            // CheckBand.
            if (!number(value, check) || *check < 1 || *check > 100'000) return Usage();
        } else if (flag == "--first-seed") {
            if (!number(value, first)) return Usage();
        } else if (flag == "--jobs") {
            if (!number(value, jobs) || *jobs < 1 || *jobs > 64) return Usage();
        } else if (flag == "--difficulty") {
            difficulty = PuzzleGenerator::ParseDifficulty(value);
            if (!difficulty) return Usage();
        } else if (flag == "--levels") {
            levels = value;
        } else {
            return Usage();
        }
    }
    // The two modes do not mix. A batch refuses --seed but may go without --difficulty, which then
    // means all three. A single puzzle needs both --seed and --difficulty and refuses --first-seed
    // and --jobs.
    if (check ? seed.has_value() : (!seed || !difficulty || first || jobs)) return Usage();
    const auto avoid = LoadAvoid(levels);
    if (!avoid) return EXIT_USAGE;
    const PuzzleGenerator::KnownLevels known(*avoid);
    // Unless told otherwise a batch starts at seed 1000 on one thread, so --check-band 50 covers
    // seeds 1000 to 1049.
    if (check)
        return CheckBand(static_cast<int>(*check), difficulty, first.value_or(1000),
                         static_cast<int>(jobs.value_or(1)), known);
    PuzzleGenerator::Options options;
    options.avoid = &known;
    return Print(PuzzleGenerator::Generate(*seed, *difficulty, options),
                 "seed " + std::to_string(*seed));
}

int Daily(int argc, char** argv) {
    // The day is argv[1], so two arguments are the short form and four the one with --levels and
    // its path.
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--levels")) return Usage();
    const auto day = CalendarDay::Parse(argv[1]);
    if (!day) {
        std::cerr << "error: not a day: " << argv[1] << " (YYYY-MM-DD)\n";
        return EXIT_USAGE;
    }
    const auto avoid = LoadAvoid(argc == 4 ? argv[3] : "assets/levels.json");
    if (!avoid) return EXIT_USAGE;
    const PuzzleGenerator::KnownLevels known(*avoid);
    PuzzleGenerator::Options options;
    options.avoid = &known;
    // Seed and difficulty are both derived from the day, so the date is all the user has to give.
    return Print(PuzzleGenerator::Generate(PuzzleGenerator::DailySeed(*day),
                                           PuzzleGenerator::DailyDifficulty(*day), options),
                 "daily " + day->ToText());
}
