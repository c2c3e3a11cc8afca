/*
 * Turns the command line into one run of the game: headless, with its trace going to a file or to
 * standard output, or in a window. The value the run returns is the exit code.
 */
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/AssetLocator.h"
#include "app/CommandLine.h"
#include "app/HeadlessGame.h"
#include "app/WindowGame.h"
#include "engine/core/Log.h"
#include "platform/sdl/SdlPaths.h"

int main(int argc, char** argv) {
    CommandLine options;
    // A value here already decides the exit code, so nothing further is set up.
    if (const auto done = CommandLine::Start(argc, argv, options)) return *done;
    Log::SetConsoleLevel(options.verbose ? LogLevel::Info : LogLevel::Warning);
    options.assetSearch = AssetLocator::Candidates(
        options.assetsGiven ? std::optional(options.game.assetsDir) : std::nullopt,
        ExecutableFolder());
    if (options.headless) {
        // The trace holds every line; the terminal only warnings and errors (and, with
        // --verbose, the rest).
        if (options.trace.empty()) return RunHeadless(options, std::cout);
        // Opening truncates an earlier trace; if it fails, the game never starts.
        std::ofstream trace(options.trace, std::ios::binary | std::ios::trunc);
        if (!trace) {
            std::cerr << "kingsway: cannot write the trace to " << options.trace << "\n";
            return 1;
        }
        return RunHeadless(options, trace);
    }
    return RunWindowed(options);
}
