/*
 * Turns command-line flags into search settings, runs one or more searches in parallel and prints
 * the surviving candidates as level records. Main hands over to Puzzle first when the arguments
 * ask for a seeded puzzle. Otherwise the order is fixed: parse flags, check them, load an optional
 * starting level, convert fractions to integers, search, merge the threads' lists, filter, sort,
 * cut, trim, print, and write the output file last. The settings are filled before the threads
 * start and are shared by them. Exit codes are 0 for success, 1 when no candidate is left or the
 * output cannot be written, and 2 for bad input.
 */
#include "GenerateCommand.h"

#include "PuzzleCommands.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "rules/BoardSim.h"
#include "rules/LevelGenerator.h"
#include "rules/LevelSolver.h"

namespace {

using Settings = LevelGenerator::Settings;
using Candidate = LevelGenerator::Candidate;

// Goes to std::cerr in both uses in Main, so stdout carries candidates and nothing else.
const char* Help() {
    return "kingsway-levels generate [--width W] [--height H] [--pieces LETTERS] [--holes F]\n"
           "    [--triggers N] [--kinds LETTERS|a] [--block-max N] [--steps-max N] [--straight]\n"
           "    [--tries N] [--min-moves N] [--top N] [--seed N] [--max-states N] [--corners]\n"
           "    [--need slide|kind|any|carry|repress|diagonal|pair] [--max-moves N]\n"
           "    [--climb N] [--climb-from N] [--state-weight F] [--hole-cost F] [--fix-tiles]\n"
           "    [--start LEVEL-JSON] [--dead-ends] [--seconds S] [--trim]\n"
           "    [--threads N] [--min-states N] [--out FILE] [--max-pieces N]\n"
           "  --climb N: from each of the best random candidates (or from --start), try N random\n"
           "  changes (move a piece, open or close a square, change a trigger), keeping each one\n"
           "  that scores at least as well and still passes every filter; with --max-pieces it "
           "may\n"
           "  also add or take off pieces, and add triggers up to --triggers.\n"
           "  --state-weight F: the score is fewest moves + F * log10(states explored before the\n"
           "  first win); a high F aims at levels that make a breadth-first search work hard.\n"
           "  --seconds S: the time budget of the whole run. --threads N: N searches at once,\n"
           "  each with its own seed. --out FILE: the kept candidates as a level file (ids 1 to\n"
           "  N, best first) for `kingsway-levels stats FILE` and `solve FILE`.\n";
}

}  // namespace

int GenerateCommand::Main(int argc, char** argv) {
    // This must come before the flag loop, which does not know --difficulty or --check-band and
    // would refuse them with exit code 2.
    if (WantsPuzzle(argc, argv)) return Puzzle(argc, argv);
    Settings s;
    std::uint64_t seed = 1;
    double stateWeight = 1.0, holeCost = 0.0, holes = 0.2, seconds = 0;
    bool deadEnds = false, trim = false;
    int threads = 1;
    std::string start, outPath;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        // Takes the argument after the flag and moves i onto it, so the outer loop does not read
        // the value as a flag. With nothing left it throws, and the catch below turns that into
        // the usage text.
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) throw std::runtime_error(flag + " needs a value");
            return argv[++i];
        };
        try {
            if (flag == "--width")
                s.width = std::stoi(next());
            else if (flag == "--height")
                s.height = std::stoi(next());
            else if (flag == "--pieces")
                s.pieces = next();
            else if (flag == "--holes")
                holes = std::stod(next());
            else if (flag == "--triggers")
                s.triggers = std::stoi(next());
            else if (flag == "--kinds")
                s.kinds = next();
            else if (flag == "--block-max")
                s.blockMax = std::stoi(next());
            else if (flag == "--steps-max")
                s.stepsMax = std::stoi(next());
            else if (flag == "--straight")
                s.diagonal = false;
            else if (flag == "--tries")
                s.tries = std::stoi(next());
            else if (flag == "--min-moves")
                s.minMoves = std::stoi(next());
            else if (flag == "--top")
                s.top = std::stoi(next());
            else if (flag == "--seed")
                seed = std::stoull(next());
            else if (flag == "--max-states")
                s.maxStates = std::stoul(next());
            else if (flag == "--corners")
                s.kingCorner = true;
            else if (flag == "--need")
                s.need = next();
            else if (flag == "--max-moves")
                s.maxMoves = std::stoi(next());
            else if (flag == "--climb")
                s.climb = std::stoi(next());
            else if (flag == "--climb-from")
                s.climbFrom = std::stoi(next());
            else if (flag == "--state-weight")
                stateWeight = std::stod(next());
            else if (flag == "--hole-cost")
                holeCost = std::stod(next());
            else if (flag == "--fix-tiles")
                s.fixTiles = true;
            else if (flag == "--start")
                start = next();
            else if (flag == "--dead-ends")
                deadEnds = true;
            else if (flag == "--seconds")
                seconds = std::stod(next());
            else if (flag == "--trim")
                trim = true;
            else if (flag == "--max-pieces")
                s.maxPieces = std::stoi(next());
            else if (flag == "--threads")
                threads = std::stoi(next());
            else if (flag == "--min-states")
                s.minStates = std::stoul(next());
            else if (flag == "--out")
                outPath = next();
            else {
                // Asking for --help ends up here too, as a flag no branch above matches; the exit
                // code alone tells it from a mistake.
                std::cerr << Help();
                return flag == "--help" ? 0 : 2;
            }
        } catch (const std::exception& e) {
            // Also reached when stoi, stod and their kin find no number or one out of range. The
            // flag is named because e.what() from those functions does not say which option was at
            // fault.
            std::cerr << "kingsway-levels generate: " << flag << ": " << e.what() << "\n" << Help();
            return 2;
        }
    }
    if (threads < 1 || threads > 64) {
        std::cerr << "kingsway-levels generate: --threads takes 1 to 64\n";
        return 2;
    }
    // The board needs two squares more than it has pieces: three pieces need 5, so 5 by 1 passes
    // and 2 by 2 is refused. The flags' own sizes are tested here, before --start can replace
    // them.
    if (s.width < 2 || s.height < 1 || s.width * s.height < static_cast<int>(s.pieces.size()) + 2) {
        std::cerr << "kingsway-levels generate: the board is too small for its pieces\n";
        return 2;
    }

    if (!start.empty()) {
        try {
            // A starting level sets the board size itself: the width and height measured by
            // BoardSim overwrite --width and --height. Bad JSON, or a level that the conversion or
            // BoardSim throws on, ends the run here with a message.
            from_json(nlohmann::json::parse(start), s.startLevel);
            const BoardSim sim(s.startLevel);
            s.width = sim.Width();
            s.height = sim.Height();
        } catch (const std::exception& e) {
            std::cerr << "kingsway-levels generate: --start: " << e.what() << "\n";
            return 2;
        }
        // The starting level is solved under the same --max-states limit the search gets, so a
        // level that cannot be solved within these settings is refused before any search time is
        // spent.
        LevelSolver::Options solve;
        solve.maxStates = s.maxStates;
        if (!LevelSolver::Solve(s.startLevel, solve).solvable) {
            std::cerr << "kingsway-levels generate: --start has no solution\n";
            return 2;
        }
    }

    // The settings hold these fractions as whole thousandths: --holes 0.25 becomes 250 and
    // --hole-cost 0.15 becomes 150. The hole share is clamped to 0..1 first, so 1.7 counts as
    // 1000; the two weights are rounded but not clamped.
    s.holesPerMille = static_cast<int>(std::lround(std::clamp(holes, 0.0, 1.0) * 1000));
    s.stateWeightMilli = static_cast<int>(std::lround(stateWeight * 1000));
    s.holeCostMilli = static_cast<int>(std::lround(holeCost * 1000));
    const auto began = std::chrono::steady_clock::now();
    // With a climb to follow, the random boards get a fifth of the budget; each climb then
    // an equal share of what is left.
    LevelGenerator::TimeUp timeUp;
    // Without --seconds the callback keeps its default-constructed state and no time limit is set
    // here. The lambda copies the start time and budget, so the searches all measure against one
    // common clock, not their own start.
    if (seconds > 0)
        timeUp = [began, seconds, climb = s.climb > 0](int part, int parts) {
            const double used =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
            // Part 0 is the random phase. It may use the whole budget when no climb follows.
            if (part == 0) return used > (climb ? 0.2 : 1.0) * seconds;
            // Deadlines count from the start of the run, so time a part leaves unused passes to
            // the next. With 240 seconds and 5 parts, part 0 ends at 48 s, part 1 at 96 s and part
            // 4 at 240 s. The max keeps the divisor above zero when there is a single part.
            return used > seconds * (0.2 + 0.8 * part / std::max(parts - 1, 1));
        };
    // One slot per thread, sized before any thread starts. Each thread writes its own slot and the
    // vector is not resized meanwhile, so no lock is needed.
    std::vector<std::vector<Candidate>> found(static_cast<size_t>(threads));
    {
        std::vector<std::thread> running;
        for (int t = 0; t < threads; ++t)
            running.emplace_back([&, t] {
                // Thread 0 searches with the given seed itself and the others step by 7919: seed 1
                // with three threads gives 1, 7920 and 15839. The index t is captured by value
                // because the loop goes on changing it.
                found[static_cast<size_t>(t)] =
                    LevelGenerator::Search(s, seed + static_cast<std::uint64_t>(t) * 7919u, timeUp);
            });
        // Joining has to finish before found is read, and a std::thread destroyed while still
        // joinable would end the program.
        for (auto& thread : running) thread.join();
    }
    std::vector<Candidate> kept;
    for (auto& list : found)
        for (auto& c : list) {
            // Separate searches can arrive at the same level. Levels are compared by their JSON
            // records, and the first one met, in thread order, stays.
            const bool twice = std::any_of(kept.begin(), kept.end(), [&](const Candidate& k) {
                return LevelGenerator::ToJson(k.level) == LevelGenerator::ToJson(c.level);
            });
            if (!twice) kept.push_back(std::move(c));
        }
    // Applied to the merged list before the cut to --top, so a candidate with too few states does
    // not take the place of a better one.
    std::erase_if(kept, [&](const Candidate& c) { return c.result.statesExplored < s.minStates; });
    // The comparison is strict, as std::sort requires, and puts the highest score first.
    auto better = [&](const Candidate& a, const Candidate& b) {
        return LevelGenerator::Score(s, a.level, a.result) >
               LevelGenerator::Score(s, b.level, b.result);
    };
    std::sort(kept.begin(), kept.end(), better);
    LevelSolver::Options solve;
    solve.maxStates = s.maxStates;
    // Trimming comes after the cut, so it is spent on levels that will be printed. The list is not
    // sorted again afterwards: the order stays that of the scores before trimming.
    if (static_cast<int>(kept.size()) > s.top) kept.resize(static_cast<size_t>(s.top));
    if (trim)
        for (auto& c : kept) LevelGenerator::Trim(s, c);
    if (kept.empty()) {
        // Nothing to write: a level file without levels does not load.
        std::cerr << "kingsway-levels generate: no candidate passed the filters; give it more "
                     "tries or time\n";
        // Returning before the output file is opened leaves an existing file at that path as it
        // was.
        return 1;
    }
    nlohmann::json file = {{"levels", nlohmann::json::array()}};
    for (const auto& c : kept) {
        std::string dead;
        if (deadEnds) {
            // Counting dead ends needs a second solve that goes on past the first win. If it hits
            // the state limit the share is unknown and a question mark is printed. Otherwise it is
            // a whole percentage, rounded down: 45 dead ends of 360 reachable positions print as
            // 12%. Zero reachable positions give 0 instead of a division by zero.
            LevelSolver::Options full = solve;
            full.stopAtWin = false;
            const auto r = LevelSolver::Solve(c.level, full);
            dead = r.limitReached
                       ? ", dead ends ?"
                       : ", dead ends " +
                             std::to_string(r.reachable ? 100 * r.deadEnds / r.reachable : 0) +
                             "% of " + std::to_string(r.reachable);
        }
        std::printf("# try %d: %d moves, %zu states, %d holes%s\n", c.level.id,
                    c.result.fewestMoves, c.result.statesExplored, LevelGenerator::Holes(c.level), dead.c_str());
        std::string board = c.level.board;
        size_t start = 0;
        // Prints the board row by row, each behind a # that sets it apart from the JSON record.
        // The last row has no newline after it, so find returns npos, substr takes the rest and
        // the loop stops.
        while (start <= board.size()) {
            const size_t end = board.find('\n', start);
            std::printf("#   %s\n",
                        board.substr(start, end == std::string::npos ? end : end - start).c_str());
            if (end == std::string::npos) break;
            start = end + 1;
        }
        std::printf("%s\n", LevelGenerator::ToJson(c.level).dump().c_str());
        nlohmann::json record = LevelGenerator::ToJson(c.level);
        // The id is taken before the push, so the file's levels are numbered 1, 2, 3 in score
        // order. The record printed above keeps the id the search gave it.
        record["id"] = file["levels"].size() + 1;
        file["levels"].push_back(std::move(record));
    }
    std::fflush(stdout);
    if (!outPath.empty()) {
        std::ofstream out(outPath);
        // Written by hand around the dumped records to get one level per line; the comma is left
        // off after the last because JSON does not allow it there.
        out << "{\"levels\": [\n";
        for (size_t i = 0; i < file["levels"].size(); ++i)
            out << "  " << file["levels"][i].dump()
                << (i + 1 < file["levels"].size() ? ",\n" : "\n");
        out << "]}\n";
        // A failed open leaves the stream in a failed state in which later writes do nothing, so
        // one test here covers both opening and writing. The candidates are already on stdout by
        // then.
        if (!out) {
            std::cerr << "kingsway-levels generate: cannot write " << outPath << "\n";
            return 1;
        }
    }
    return 0;
}

