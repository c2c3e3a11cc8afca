// Feeds arbitrary bytes to the settings file's reader. A file it takes must come back
// unchanged through a save and a new start; one it refuses must be set aside and leave
// the store on defaults.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/JsonFilePrefsStore.h"

namespace fs = std::filesystem;

namespace {

fs::path folder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetConsoleEnabled(false);
    folder = fs::temp_directory_path() / ("kingsway-prefs-fuzz-" + std::to_string(getpid()));
    fs::create_directories(folder);
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(folder, ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
    const fs::path file = folder / "prefs.json";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    JsonFilePrefsStore store(folder);
    if (!fs::exists(file)) {
        // Refused and moved aside.
        if (!store.Values().empty()) std::abort();
        return 0;
    }
    // Taken: every value survives a save and a new start.
    store.SetInt("UserLevel", store.GetInt("UserLevel", 1));
    store.Flush();
    JsonFilePrefsStore again(folder);
    if (again.Values() != store.Values()) std::abort();
    if (fs::exists(folder / "prefs.json.corrupt-1")) std::abort();
    return 0;
}
