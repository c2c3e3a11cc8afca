#include "PuzzleCommands.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <optional>
#include <string>

#include "editor/EditableLevel.h"
#include "editor/LevelCode.h"
#include "engine/core/TextAsset.h"
#include "level/CalendarDay.h"
#include "level/FileUtils.h"
#include "level/LevelCollection.h"
#include "rules/LevelGenerator.h"
#include "rules/PuzzleGenerator.h"

namespace {

constexpr int EXIT_FAULT = 1;
constexpr int EXIT_USAGE = 2;

int Usage() {
    std::cerr << "usage:\n"
                 "  kingsway-levels generate --seed S --difficulty easy|medium|hard "
                 "[--levels FILE]\n"
                 "  kingsway-levels daily YYYY-MM-DD [--levels FILE]\n";
    return EXIT_USAGE;
}

std::optional<LevelCollection> LoadAvoid(const std::string& path) {
    try {
        return FileUtils::LoadJsonFile<LevelCollection>(TextAsset::FromFile(path));
    } catch (const std::exception& e) {
        std::cerr << "error: " << e.what() << "\n";
        return std::nullopt;
    }
}

int Print(const PuzzleGenerator::Puzzle& puzzle, const std::string& title) {
    if (!puzzle.found) {
        std::cerr << "error: no puzzle found for " << title << "\n";
        return EXIT_FAULT;
    }
    std::printf("# %s: %s, %d moves, %zu states\n", title.c_str(),
                PuzzleGenerator::ToText(puzzle.difficulty), puzzle.result.fewestMoves,
                puzzle.result.statesExplored);
    const std::string& board = puzzle.level.board;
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

}  // namespace

bool WantsPuzzle(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--difficulty") return true;
    return false;
}

int Puzzle(int argc, char** argv) {
    std::optional<std::uint64_t> seed;
    std::optional<PuzzleGenerator::Difficulty> difficulty;
    std::string levels = "assets/levels.json";
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc) return Usage();
        const std::string value = argv[++i];
        if (flag == "--seed") {
            try {
                size_t used = 0;
                if (value.empty() || value[0] == '-') return Usage();
                seed = std::stoull(value, &used);
                if (used != value.size()) return Usage();
            } catch (const std::exception&) {
                return Usage();
            }
        } else if (flag == "--difficulty") {
            difficulty = PuzzleGenerator::ParseDifficulty(value);
            if (!difficulty) return Usage();
        } else if (flag == "--levels") {
            levels = value;
        } else {
            return Usage();
        }
    }
    if (!seed || !difficulty) return Usage();
    const auto avoid = LoadAvoid(levels);
    if (!avoid) return EXIT_USAGE;
    const PuzzleGenerator::KnownLevels known(*avoid);
    PuzzleGenerator::Options options;
    options.avoid = &known;
    return Print(PuzzleGenerator::Generate(*seed, *difficulty, options),
                 "seed " + std::to_string(*seed));
}

int Daily(int argc, char** argv) {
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
    return Print(PuzzleGenerator::Generate(PuzzleGenerator::DailySeed(*day),
                                           PuzzleGenerator::DailyDifficulty(*day), options),
                 "daily " + day->ToText());
}
