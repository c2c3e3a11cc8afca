// The level tool: checks, solves and measures a level file, and writes replay scripts.
//   kingsway-levels validate FILE [--explore N] [--max-states N]
//   kingsway-levels solve FILE [--level N] [--max-states N]
//   kingsway-levels stats FILE [--max-states N] [--full-limit N]
//   kingsway-levels script FILE --level N
//   kingsway-levels generate [options]   (random candidates for authors, see GenerateCommand.h)
//   kingsway-levels generate --seed S --difficulty D / daily YYYY-MM-DD   (PuzzleCommands.h)
//   kingsway-levels encode FILE --level N / decode CODE   (share codes, LevelCodeCommands.h)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <iostream>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "LevelCodeCommands.h"
#include "GenerateCommand.h"
#include "PuzzleCommands.h"
#include "engine/core/TextAsset.h"
#include "level/FileUtils.h"
#include "level/LevelCollection.h"
#include "rules/LevelGenerator.h"
#include "rules/LevelMeasures.h"
#include "rules/LevelSolver.h"
#include "rules/LevelValidator.h"

namespace {

// Status 1 means a command ran and a level failed it. Status 2 means the command line or the file
// could not be used. A file with faults therefore ends with 1 from validate, which reports on it,
// but with 2 from solve, stats and script, which stop in Load.
constexpr int EXIT_FAULT = 1;
constexpr int EXIT_USAGE = 2;

int Usage() {
    std::cerr << "usage:\n"
                 "  kingsway-levels validate FILE [--explore N] [--max-states N]\n"
                 "  kingsway-levels solve FILE [--level N] [--max-states N]\n"
                 "  kingsway-levels stats FILE [--max-states N] [--full-limit N]\n"
                 "  kingsway-levels script FILE --level N\n"
                 "  kingsway-levels generate [--help]\n"
                 "  kingsway-levels generate --seed S --difficulty easy|medium|hard\n"
                 "  kingsway-levels daily YYYY-MM-DD\n"
                 "  kingsway-levels encode FILE --level N\n"
                 "  kingsway-levels decode CODE\n";
    return EXIT_USAGE;
}

// One set of options serves all four commands that Parse handles, and each reads just the fields
// it needs. A flag the command has no use for is accepted without effect, such as --explore with
// solve.
struct Args {
    std::string command;
    std::string file;
    std::optional<int> level;
    std::size_t maxStates = 2'000'000;
    std::size_t fullLimit = 300'000;
    std::size_t explore = 200'000;
};

// Reads a whole number of zero or more. On false, out may already have been overwritten: "-1" is
// stored and then refused by the sign test, so use out after true only.
bool ParseCount(const std::string& text, long long& out) {
    try {
        size_t used = 0;
        out = std::stoll(text, &used);
        // stoll stops at the first character it cannot use, so the length test catches trailing
        // text: "12x" gives used 2 against a size of 3. Empty, non-numeric and too large input
        // throws instead and ends in the handler.
        return used == text.size() && out >= 0;
    } catch (const std::exception&) {
        return false;
    }
}

// Expects the command and the file first, then pairs of a flag and its number. The command name is
// not checked here; main does that. When a flag is repeated, the last value wins.
std::optional<Args> Parse(int argc, char** argv) {
    if (argc < 3) return std::nullopt;
    Args args;
    args.command = argv[1];
    args.file = argv[2];
    for (int i = 3; i < argc; ++i) {
        const std::string flag = argv[i];
        long long value = 0;
        // The number is read before the flag is recognised, so an unknown option with no number
        // after it is reported as needing one.
        if (i + 1 >= argc || !ParseCount(argv[i + 1], value)) {
            std::cerr << "kingsway-levels: " << flag << " needs a whole number\n";
            return std::nullopt;
        }
        // Steps onto the value, so from here argv[i] is the number as typed and the loop's own
        // increment moves on to the next flag.
        ++i;
        if (flag == "--level") {
            // The bound has to be tested while the value is still a long long, since the cast to
            // int would turn a larger number into a different level id.
            if (value > std::numeric_limits<int>::max()) {
                std::cerr << "kingsway-levels: no level " << argv[i] << "\n";
                return std::nullopt;
            }
            args.level = static_cast<int>(value);
        } else if (flag == "--max-states")
            args.maxStates = static_cast<std::size_t>(value);
        else if (flag == "--full-limit")
            args.fullLimit = static_cast<std::size_t>(value);
        else if (flag == "--explore")
            args.explore = static_cast<std::size_t>(value);
        else {
            std::cerr << "kingsway-levels: unknown option " << flag << "\n";
            return std::nullopt;
        }
    }
    return args;
}

// The casts drop any fraction, so squares print as whole numbers, such as "(2, 3)" rather than the
// "2.000000" to_string gives for a floating value.
std::string Square(Vec2 v) {
    return "(" + std::to_string(static_cast<int>(v.x)) + ", " +
           std::to_string(static_cast<int>(v.y)) + ")";
}

// Seconds as a fraction. The steady clock does not jump when the system time is changed, so the
// difference cannot come out negative.
double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The file as the game would load it: a file the game refuses is refused here too, with
// every fault, before any level is solved.
std::optional<LevelCollection> Load(const std::string& file) {
    LevelCollection levels;
    try {
        levels = FileUtils::LoadJsonFile<LevelCollection>(TextAsset::FromFile(file));
    } catch (const std::exception& e) {
        std::cerr << "error: " << e.what() << "\n";
        return std::nullopt;
    }
    LevelValidator::Options startOnly;
    // Exploration is set to zero for this check, while validate passes its --explore count. The
    // commands that load a file this way run their own searches afterwards.
    startOnly.exploreStates = 0;
    const auto findings = LevelValidator::Validate(levels, startOnly);
    if (!LevelValidator::HasFaults(findings)) return levels;
    for (const auto& finding : findings)
        if (!finding.warning) std::cerr << "error: " << LevelValidator::ToLine(finding) << "\n";
    return std::nullopt;
}

// The levels to work on, by id; an unknown --level is an error.
std::optional<std::vector<const LevelModel*>> Select(const LevelCollection& levels,
                                                     std::optional<int> level) {
    // The pointers lead into the caller's collection, so that collection must outlive the list and
    // must not be changed while the list is in use.
    std::vector<const LevelModel*> out;
    if (level) {
        const LevelModel* model = levels.GetLevel(*level);
        if (!model) {
            std::cerr << "error: no level " << *level << "\n";
            return std::nullopt;
        }
        // With a level given, a successful result holds exactly one entry, which Script relies on
        // when it takes the front.
        out.push_back(model);
        return out;
    }
    for (const LevelModel& model : levels.levels) out.push_back(&model);
    // A stable sort keeps levels with equal ids in file order, so repeated runs list them the same
    // way.
    std::stable_sort(out.begin(), out.end(),
                     [](const LevelModel* a, const LevelModel* b) { return a->id < b->id; });
    return out;
}

// A level the king can never reach the goal in is a fault like any other: each level is
// proven winnable by a search, and one that is not (or not within --max-states) is named.
// The same search measures the solution: a level that is tedious (one piece moving more
// than five times in a row, a long level that is shallow) or a copy of an earlier level is
// refused too. Levels with faults of their own are not searched: their data is not to be
// trusted.
bool ProveWinnable(const std::string& file, std::size_t maxStates,
                   const std::vector<LevelValidator::Finding>& findings) {
    std::set<int> faulty;
    for (const auto& finding : findings) {
        if (finding.warning) continue;
        if (!finding.level) return true;  // the file as a whole is at fault
        faulty.insert(*finding.level);
    }
    LevelCollection levels;
    try {
        levels = FileUtils::LoadJsonFile<LevelCollection>(TextAsset::FromFile(file));
    } catch (const std::exception&) {
        return true;  // the validator has named what keeps the file from loading
    }
    const auto chosen = Select(levels, std::nullopt);
    bool all = true;
    std::vector<LevelMeasures::Report> reports;
    reports.reserve(chosen->size());
    std::vector<LevelMeasures::Entry> earlier;
    for (const LevelModel* level : *chosen) {
        if (faulty.count(level->id)) continue;
        std::vector<std::string> faults;
        try {
            reports.push_back(LevelMeasures::Measure(*level, maxStates));
            const auto& report = reports.back();
            if (report.limitReached)
                faults.push_back("not proven winnable within " + std::to_string(maxStates) +
                                 " positions (--max-states)");
            else if (!report.solvable)
                faults.push_back("cannot be won: no sequence of moves lets the king reach the goal");
            else {
                const LevelMeasures::Entry entry{level, &report.solution};
                faults = LevelMeasures::Faults(report, LevelMeasures::NearestEarlier(entry, earlier));
                earlier.push_back(entry);
            }
        } catch (const std::exception& e) {
            faults.push_back(std::string("not proven winnable: ") + e.what());
        }
        for (const auto& fault : faults) std::cout << "level " << level->id << ": " << fault << "\n";
        all = all && faults.empty();
    }
    return all;
}

int Validate(const Args& args) {
    LevelValidator::Options options;
    options.exploreStates = args.explore;
    const auto findings = LevelValidator::ValidateFile(args.file, options);
    for (const auto& finding : findings) std::cout << LevelValidator::ToLine(finding) << "\n";
    // Runs before the verdict is put together, not inside the || expression, where faults already
    // found would skip it. This way the remaining levels are still searched and their lines come
    // before the summary.
    const bool winnable = ProveWinnable(args.file, args.maxStates, findings);
    const bool faults = LevelValidator::HasFaults(findings) || !winnable;
    std::cout << (faults ? "faults found in " : "ok: ") << args.file << "\n";
    return faults ? EXIT_FAULT : 0;
}

// Prints the shortest solution found for each chosen level and goes on after a failure. The status
// is 0 only if all of them were solved.
int Solve(const Args& args) {
    const auto levels = Load(args.file);
    if (!levels) return EXIT_USAGE;
    const auto chosen = Select(*levels, args.level);
    if (!chosen) return EXIT_USAGE;
    LevelSolver::Options options;
    options.maxStates = args.maxStates;
    bool all = true;
    for (const LevelModel* level : *chosen) {
        const auto start = std::chrono::steady_clock::now();
        LevelSolver::Result result;
        try {
            result = LevelSolver::Solve(*level, options);
        } catch (const std::exception& e) {
            std::cout << "level " << level->id << ": cannot be built: " << e.what() << "\n";
            all = false;
            continue;
        }
        const double ms = Since(start) * 1000.0;
        char time[32];
        std::snprintf(time, sizeof time, "%.1f ms", ms);
        if (result.solvable) {
            std::cout << "level " << level->id << ": solvable, fewest moves " << result.fewestMoves
                      << ", " << result.statesExplored << " states explored, " << time << "\n";
            for (size_t i = 0; i < result.solution.size(); ++i) {
                const auto& step = result.solution[i];
                std::cout << "  " << i + 1 << ". " << step.piece << " " << Square(step.from)
                          << " -> " << Square(step.to) << "\n";
            }
        } else if (result.limitReached) {
            std::cout << "level " << level->id << ": unknown, no solution within "
                      << result.statesExplored << " states explored (--max-states), " << time
                      << "\n";
            // Running out of states leaves the answer open, yet it counts as a failure in the exit
            // status, just like a level proven unsolvable.
            all = false;
        } else {
            std::cout << "level " << level->id << ": NOT solvable, " << result.statesExplored
                      << " states explored, " << time << "\n";
            all = false;
        }
    }
    return all ? 0 : EXIT_FAULT;
}

// Counts both cases of a letter together, in the fixed order r, b, n, q, p. A board holding r, R
// and p gives "r2 p1". Other characters are ignored, and a board with none of the five gives "-".
std::string Pieces(const LevelModel& level) {
    std::string out;
    for (const char kind : std::string("rbnqp")) {
        int count = 0;
        // Shifting by 'A' - 'a' gives the capital: for 'r' that is 114 - 97 + 65 = 82, which is
        // 'R'.
        for (char c : level.board) count += (c == kind || c == kind - 'a' + 'A');
        if (count == 0) continue;
        if (!out.empty()) out += " ";
        out += kind + std::to_string(count);
    }
    return out.empty() ? "-" : out;
}

// Per level: the board, the search's figures, and the measures of its solution: the
// difficulty, the longest run of moves by one piece, the moves that undo the one before,
// the move the first trigger fires on and the firings in all, the points where one of
// eight or more legal moves alone keeps to the fewest ("?": the level has more positions
// than --full-limit), and the earlier level most like it (board likeness, share of the shorter solution replayed in order).
int Stats(const Args& args) {
    const auto levels = Load(args.file);
    if (!levels) return EXIT_USAGE;
    const auto all = Select(*levels, std::nullopt);
    const auto chosen = Select(*levels, args.level);
    if (!chosen) return EXIT_USAGE;
    bool ok = true;
    std::printf("%5s %5s %-12s %4s %5s %8s %9s %5s %5s %3s %4s %5s %5s %4s %12s  %s\n",
                "level", "size", "pieces", "trig", "moves", "states", "reachable", "dead", "diff",
                "run", "back", "first", "fired", "only", "nearest", "trigger ideas");
    // Every level is measured, so that the nearest earlier one is known for each shown.
    std::vector<LevelMeasures::Report> reports;
    reports.reserve(all->size());
    std::vector<LevelMeasures::Entry> earlier;
    for (const LevelModel* level : *all) {
        const bool shown =
            std::find(chosen->begin(), chosen->end(), level) != chosen->end();
        LevelSolver::Result full;
        int only = -1;
        std::string size = "?";
        try {
            const BoardSim sim(*level);
            size = std::to_string(sim.Width()) + "x" + std::to_string(sim.Height());
            reports.push_back(LevelMeasures::Measure(*level, args.maxStates));
            if (shown) {
                LevelSolver::Options options;
                options.maxStates = args.fullLimit;
                options.stopAtWin = false;
                full = LevelSolver::Solve(sim, options);
                if (reports.back().solvable)
                    only = LevelMeasures::OnlyMoves(sim, reports.back().solution, args.fullLimit);
            }
        } catch (const std::exception& e) {
            if (shown) std::printf("%5d cannot be built: %s\n", level->id, e.what());
            ok = ok && !shown;
            continue;
        }
        const auto& report = reports.back();
        const LevelMeasures::Entry entry{level, &report.solution};
        const auto nearest = LevelMeasures::NearestEarlier(entry, earlier);
        if (report.solvable) earlier.push_back(entry);
        if (!shown) continue;
        ok = ok && report.solvable;
        const std::string moves =
            report.solvable ? std::to_string(report.play.moves) : "none";
        const bool known = !full.limitReached;
        const std::string reachable =
            known ? std::to_string(full.reachable) : ">" + std::to_string(args.fullLimit);
        char dead[32] = "-";
        if (known && full.reachable > 0)
            std::snprintf(
                dead, sizeof dead, "%.0f%%",
                100.0 * static_cast<double>(full.deadEnds) / static_cast<double>(full.reachable));
        char near[40] = "-";
        if (nearest.id > 0)
            std::snprintf(near, sizeof near, "%d %.2f/%.2f", nearest.id, nearest.likeness.board,
                          nearest.likeness.Solution());
        const std::string first =
            report.play.firstFiring > 0 ? std::to_string(report.play.firstFiring) : "-";
        const std::string onlyText = only >= 0 ? std::to_string(only) : "?";
        std::printf("%5d %5s %-12s %4zu %5s %8zu %9s %5s %5.1f %3d %4d %5s %5d %4s %12s  %s\n",
                    level->id, size.c_str(), Pieces(*level).c_str(), level->movables.size(),
                    moves.c_str(), report.explored, reachable.c_str(), dead, report.difficulty,
                    report.play.longestRun, report.play.backAndForth, first.c_str(),
                    report.play.firings, onlyText.c_str(), near,
                    LevelGenerator::Ideas(*level, report.solution).c_str());
    }
    return ok ? 0 : EXIT_FAULT;
}

// Solves one level and writes its solution to standard output as a script. Errors go to standard
// error, so a redirected output does not pick them up.
int Script(const Args& args) {
    if (!args.level) {
        std::cerr << "kingsway-levels: script needs --level N\n";
        return EXIT_USAGE;
    }
    const auto levels = Load(args.file);
    if (!levels) return EXIT_USAGE;
    const auto chosen = Select(*levels, args.level);
    if (!chosen) return EXIT_USAGE;
    LevelSolver::Options options;
    options.maxStates = args.maxStates;
    LevelSolver::Result result;
    try {
        result = LevelSolver::Solve(*chosen->front(), options);
    } catch (const std::exception& e) {
        std::cerr << "error: level " << *args.level << " cannot be built: " << e.what() << "\n";
        return EXIT_FAULT;
    }
    if (!result.solvable) {
        std::cerr << "error: level " << *args.level << " has no solution\n";
        return EXIT_FAULT;
    }
    std::cout << "# level " << *args.level << ": " << result.fewestMoves << " moves\n";
    for (const auto& step : result.solution) {
        std::cout << "# " << step.piece << " " << Square(step.from) << " -> " << Square(step.to)
                  << "\n";
        // A move becomes two clicks, the square it leaves and then the square it enters, each
        // followed by a wait. A step from (1, 0) to (1, 3) writes "click 1 0", "wait 1.5", "click
        // 1 3", "wait 1.5".
        std::cout << "click " << static_cast<int>(step.from.x) << " "
                  << static_cast<int>(step.from.y) << "\n";
        std::cout << "wait 1.5\n";
        std::cout << "click " << static_cast<int>(step.to.x) << " " << static_cast<int>(step.to.y)
                  << "\n";
        std::cout << "wait 1.5\n";
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == "generate")
        return GenerateCommand::Main(argc - 1, argv + 1);
    if (argc >= 2 && std::string(argv[1]) == "daily") return Daily(argc - 1, argv + 1);
    if (int code = 0; LevelCodeCommands::Run(argc, argv, &code)) return code;
    const auto args = Parse(argc, argv);
    if (!args) return Usage();
    if (args->command == "validate") return Validate(*args);
    if (args->command == "solve") return Solve(*args);
    if (args->command == "stats") return Stats(*args);
    if (args->command == "script") return Script(*args);
    return Usage();
}
