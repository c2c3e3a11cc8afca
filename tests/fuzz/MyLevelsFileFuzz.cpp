// Feeds an arbitrary My levels file to the store, then a few bytes of changes: the input
// is the file, then optionally a NUL byte and the changes (add, rename, delete, reload).
// Whatever the file held, the store loads or sets it aside, every change it takes is there
// after a reload, nothing it kept aside is lost, and the first level it lists is played
// through the whole game headless (My levels, Play, clicks on the board) without a crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessGame.h"
#include "editor/MyLevels.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kMostChanges = 12;

fs::path Folder() {
    static const fs::path folder = [] {
        fs::path f =
            fs::temp_directory_path() / ("kingsway-mylevels-fuzz-" + std::to_string(getpid()));
        fs::create_directories(f);
        return f;
    }();
    return folder;
}

EditableLevel OneMove() {
    LevelModel model;
    model.board = "kxt\n.r.";
    return EditableLevel::FromLevel(model);
}

bool Same(const MyLevels& a, const MyLevels& b) {
    if (a.Levels().size() != b.Levels().size() || a.SetAsideCount() != b.SetAsideCount())
        return false;
    for (size_t i = 0; i < a.Levels().size(); ++i) {
        const auto &x = a.Levels()[i], &y = b.Levels()[i];
        if (x.id != y.id || x.name != y.name || !(x.level == y.level)) return false;
    }
    return true;
}

void Play(int id, const std::string& clicks) {
    std::string s = "wait 0.5\ntap intro\nwait 2.2\ntap consent.accept\nwait 0.6\n"
                    "tap hud.levels\nwait 0.4\ntap levels.mine\nwait 0.4\n"
                    "tap mylevels.play." + std::to_string(id) + "\nwait 0.4\n";
    for (size_t i = 0; i < clicks.size() && i < 8; ++i) {
        const auto b = static_cast<unsigned char>(clicks[i]);
        s += "click " + std::to_string(b & 7) + " " + std::to_string((b >> 3) & 7) + "\nwait 0.3\n";
    }
    s += "wait 3\ndump\n";
    const fs::path scriptFile = Folder() / "script.txt";
    std::ofstream(scriptFile, std::ios::binary | std::ios::trunc) << s;
    const CommandLine options = CommandLine::Parse(
        {"--headless", "--script", scriptFile.string(), "--prefs", (Folder() / "prefs").string(),
         "--assets", std::string(KINGSWAY_SOURCE_DIR) + "/assets"});
    std::ostringstream trace;
    (void)RunHeadless(options, trace);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t nul = input.find('\0');
    const std::string file = input.substr(0, nul);
    const std::string changes = nul == std::string::npos ? "" : input.substr(nul + 1);
    const fs::path prefs = Folder() / "prefs";
    fs::remove_all(prefs);
    fs::create_directories(prefs);
    std::ofstream(prefs / MyLevels::FILE_NAME, std::ios::binary) << file;

    auto store = std::make_unique<MyLevels>(prefs);
    for (size_t i = 0; i < changes.size() && i < kMostChanges; ++i) {
        const auto b = static_cast<unsigned char>(changes[i]);
        const auto& levels = store->Levels();
        const int id = levels.empty() ? (b & 15) : levels[(b & 15) % levels.size()].id;
        switch (b >> 6) {
            case 0: {
                const size_t before = levels.size();
                const bool added = store->Add("Fuzz " + std::to_string(b), OneMove()).empty();
                if (added != (before < MyLevels::MAX_LEVELS && store->Levels().size() > before))
                    std::abort();
                break;
            }
            case 1:
                (void)store->Rename(id, std::string(static_cast<size_t>(b & 31), 'n'));
                break;
            case 2:
                (void)store->Delete(id);
                break;
            default: {
                auto reloaded = std::make_unique<MyLevels>(prefs);
                if (store->WriteProblem().empty() && store->Persistent() && !Same(*store, *reloaded))
                    std::abort();
                store = std::move(reloaded);
                break;
            }
        }
    }
    if (!store->Levels().empty()) Play(store->Levels().front().id, changes);
    return 0;
}
