/*
 * Converts a level from a level file into a share code, and a share code back into a level file.
 * Run looks at the first argument and passes the whole argument list to Encode or Decode, which
 * check its shape themselves. Results go to stdout and messages to stderr, so the output can be
 * redirected.
 */
#include "LevelCodeCommands.h"

#include <exception>
#include <iostream>
#include <string>

#include "editor/LevelCheck.h"
#include "editor/LevelCode.h"
#include "editor/LevelJson.h"
#include "engine/core/TextAsset.h"
#include "level/FileUtils.h"
#include "level/LevelCollection.h"

namespace {

// Returned when the arguments were well formed but the level or code itself is refused.
constexpr int EXIT_FAULT = 1;
// Encode also returns this for a file that does not load and for an id the file lacks.
constexpr int EXIT_USAGE = 2;

int Usage() {
    std::cerr << "usage:\n"
                 "  kingsway-levels encode FILE --level N\n"
                 "  kingsway-levels decode CODE\n";
    return EXIT_USAGE;
}

int Encode(int argc, char** argv) {
    if (argc != 5 || std::string(argv[3]) != "--level") return Usage();
    int id = 0;
    try {
        // stoi stops at the first character that is not a digit, so the count it used is compared
        // with the full length: 12x reads as 12 with 2 of 3 characters used, and is refused.
        size_t used = 0;
        id = std::stoi(argv[4], &used);
        if (used != std::string(argv[4]).size()) return Usage();
    } catch (const std::exception&) {
        return Usage();
    }
    LevelCollection levels;
    try {
        levels = FileUtils::LoadJsonFile<LevelCollection>(TextAsset::FromFile(argv[2]));
    } catch (const std::exception& e) {
        std::cerr << "error: " << e.what() << "\n";
        return EXIT_USAGE;
    }
    const LevelModel* level = levels.GetLevel(id);
    if (level == nullptr) {
        std::cerr << "error: no level " << id << "\n";
        return EXIT_USAGE;
    }
    try {
        std::cout << LevelCode::Encode(EditableLevel::FromLevel(*level)) << "\n";
    } catch (const EditRefused& e) {
        std::cerr << "error: level " << id << " cannot be written as a code: " << e.what() << "\n";
        return EXIT_FAULT;
    }
    return 0;
}

int Decode(int argc, char** argv) {
    if (argc != 3) return Usage();
    // The error has to be tested before decoded.level is dereferenced further down.
    const auto decoded = LevelCode::Decode(argv[2]);
    if (decoded.error != LevelCode::Error::None) {
        std::cerr << "error: " << LevelCode::ToText(decoded.error);
        if (!decoded.detail.empty()) std::cerr << ": " << decoded.detail;
        std::cerr << "\n";
        return EXIT_FAULT;
    }
    // What Paste code refuses, refused here with the same words: a code that holds no
    // level the game would play and the check prove.
    const LevelCheck::Outcome outcome = LevelCheck::Run(*decoded.level);
    if (!outcome.Solvable()) {
        std::cerr << "error: " << outcome.Describe() << "\n";
        return EXIT_FAULT;
    }
    std::cout << LevelFileText(decoded.level->ToLevel(1));
    return 0;
}

}  // namespace

// For any other command it returns false and leaves *exitCode untouched, so the caller must not
// read it then.
bool LevelCodeCommands::Run(int argc, char** argv, int* exitCode) {
    if (argc < 2) return false;
    const std::string command = argv[1];
    if (command == "encode")
        *exitCode = Encode(argc, argv);
    else if (command == "decode")
        *exitCode = Decode(argc, argv);
    else
        return false;
    return true;
}
