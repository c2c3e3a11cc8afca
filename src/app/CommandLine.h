#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/GameScene.h"

// The options of one run of the game, from its command line.
struct CommandLine {
    GameOptions game;
    bool headless = false;
    bool help = false;
    std::string script;      // a test script to play
    std::string trace;       // where the headless trace goes; empty: stdout
    std::string prefsDir;    // where the settings live; empty: the platform's folder
    std::string screenshot;  // a PNG of the last frame
    int frames = 0;          // stop after this many frames (no script)
    int windowWidth = 0;     // the window's size in points; 0: the platform's default
    int windowHeight = 0;
    int displayWidth = 1920;  // the virtual display of headless runs
    int displayHeight = 1080;
    bool systemLanguageGiven = false;
    bool assetsGiven = false;  // --assets named the data folder
    bool version = false;
    bool verbose = false;  // every debug line on the terminal, not only the errors
    // Where to look for the data folder, in order (AssetLocator); empty: use game.assetsDir.
    std::vector<std::filesystem::path> assetSearch;

    // Throws std::runtime_error for an unknown option or a missing or bad value.
    static CommandLine Parse(const std::vector<std::string>& args);
    static const char* Usage();
    // "kingsway <version>".
    static std::string VersionLine();

    // What every program of the game does first with its arguments: the options parsed
    // into `out`, or the usage, the version or an error printed. An exit code when the
    // program should stop there, none when it goes on.
    static std::optional<int> Start(int argc, char** argv, CommandLine& out);
};
