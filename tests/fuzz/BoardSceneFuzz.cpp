// Plays the whole game headless on a fuzzed level file: the input is the level file, then
// optionally a NUL byte and a few bytes of play. Each play byte is a click on a board
// square, an undo, a redo or a restart; at the end every move is undone and redone. The
// board scene is built for real (tiles, goal marker, triggers, pieces, the aids and their
// readable marks, the king's walk), so faults that only show once objects exist and are
// destroyed are found under the sanitizers. A refused file is a clean exit and fine.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessGame.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kMostPlayBytes = 16;

fs::path Folder() {
    static const fs::path folder = [] {
        fs::path f =
            fs::temp_directory_path() / ("kingsway-scene-fuzz-" + std::to_string(getpid()));
        fs::create_directories(f);
        return f;
    }();
    return folder;
}

std::string Script(const std::string& play) {
    // Past the intro and the consent, then the first board is in.
    std::string s = "wait 0.5\ntap intro\nwait 2.2\ntap consent.accept\nwait 0.6\n";
    int moves = 0;
    for (size_t i = 0; i < play.size() && i < kMostPlayBytes; ++i) {
        const auto b = static_cast<unsigned char>(play[i]);
        switch (b >> 6) {
            case 0:
            case 1:
                s += "click " + std::to_string(b & 7) + " " + std::to_string((b >> 3) & 7) + "\n";
                ++moves;
                break;
            case 2:
                s += (b & 1) ? "tap hud.redo\n" : "tap hud.undo\n";
                break;
            default:
                s += (b & 1) ? "tap hud.restart\n" : "dump\n";
                break;
        }
        // Long enough for a slide, short enough that a won level's walk may still run.
        s += (b & 0x20) ? "wait 0.1\n" : "wait 0.4\n";
    }
    for (int i = 0; i < moves; ++i) s += "tap hud.undo\nwait 0.1\n";
    for (int i = 0; i < moves; ++i) s += "tap hud.redo\nwait 0.1\n";
    return s + "wait 4\ndump\n";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t nul = input.find('\0');
    const std::string levels = input.substr(0, nul);
    const std::string play = nul == std::string::npos ? "" : input.substr(nul + 1);

    const fs::path levelFile = Folder() / "levels.json";
    const fs::path scriptFile = Folder() / "script.txt";
    std::ofstream(levelFile, std::ios::binary | std::ios::trunc) << levels;
    std::ofstream(scriptFile, std::ios::binary | std::ios::trunc) << Script(play);

    std::vector<std::string> args = {"--headless",
                                     "--script",
                                     scriptFile.string(),
                                     "--levels",
                                     levelFile.string(),
                                     "--assets",
                                     std::string(KINGSWAY_SOURCE_DIR) + "/assets"};
    // The first play byte's top bit picks the 3D board: both looks get built.
    if (!play.empty() && (static_cast<unsigned char>(play[0]) & 0x80) != 0) args.push_back("--3d");
    const CommandLine options = CommandLine::Parse(args);
    std::ostringstream trace;
    (void)RunHeadless(options, trace);
    return 0;
}
