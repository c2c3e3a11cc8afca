// The headless game as WebAssembly under node: the same command line, scripts and trace as
// the native game's --headless, on the real file system. Only the headless game is here;
// the page's game is WebMain.cpp.
#include <emscripten.h>

#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/AssetLocator.h"
#include "app/CommandLine.h"
#include "app/HeadlessGame.h"
#include "engine/core/Log.h"

namespace {

// The folder of this script, with a trailing separator: assets/ is looked for there first,
// as the native game looks next to its executable.
std::string ScriptFolder() {
    const char* folder =
        emscripten_run_script_string("typeof __dirname === 'string' ? __dirname + '/' : ''");
    return folder != nullptr ? folder : "";
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine options;
    if (const auto done = CommandLine::Start(argc, argv, options)) return *done;
    if (!options.headless) {
        std::cerr << "kingsway: this build only runs --headless\n";
        return 2;
    }
    Log::SetConsoleLevel(options.verbose ? LogLevel::Info : LogLevel::Warning);
    options.assetSearch = AssetLocator::Candidates(
        options.assetsGiven ? std::optional(options.game.assetsDir) : std::nullopt, ScriptFolder());
    if (options.trace.empty()) return RunHeadless(options, std::cout);
    std::ofstream trace(options.trace, std::ios::binary | std::ios::trunc);
    if (!trace) {
        std::cerr << "kingsway: cannot write the trace to " << options.trace << "\n";
        return 1;
    }
    const int code = RunHeadless(options, trace);
    trace.flush();
    return code;
}
