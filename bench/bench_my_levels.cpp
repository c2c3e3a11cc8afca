// What a frame costs while My levels is open over 500 levels (the most it holds), the
// game's own screens built over a memory settings store and a levels file of 500 entries.
// Every row takes part in every frame today, in view or not: the figure at 500 against
// the one at 20 is what rows off screen cost.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/GameScene.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/scene/Scene.h"
#include "platform/headless/audio/HeadlessAudioDevice.h"
#include "screens/editor/controller/LevelEditor.h"

namespace {

std::string MyLevelsFile(int n) {
    std::string json = R"({"version": 1, "nextId": )" + std::to_string(n + 1) + R"(, "levels": [)";
    for (int i = 1; i <= n; ++i)
        json += (i > 1 ? "," : "") + std::string(R"({"id": )") + std::to_string(i) +
                R"(, "name": "Level )" + std::to_string(i) + R"(", "board": "kxt\n.r."})";
    return json + "]}";
}

void BM_FrameWithMyLevelsOpen(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Log::SetConsoleEnabled(false);
    MemoryPrefsStore prefs;
    PrefsStore::Instance = &prefs;
    HeadlessAudioDevice audio([] { return 0.0; });
    AudioDevice::Instance = &audio;
    std::string where = (std::filesystem::temp_directory_path() / "kingsway-bench-XXXXXX").string();
    if (mkdtemp(where.data()) == nullptr) {
        state.SkipWithError("no temp folder");
        return;
    }
    const std::filesystem::path folder = where;
    std::ofstream(folder / "mylevels.json") << MyLevelsFile(n);
    {
        Scene scene;
        GameOptions options;
        options.assetsDir = std::filesystem::path(KINGSWAY_SOURCE_DIR) / "assets";
        options.settingsFolder = folder;
        options.playTestMode = false;
        options.testLevel = 0;
        GameScene game(scene, options);
        scene.SetScreenSize({1280.0f, 720.0f});
        scene.Frame(1.0 / 60.0);
        LevelEditor::Instance->OpenMine();
        for (int i = 0; i < 60; ++i) scene.Frame(1.0 / 60.0);  // faded in, rows built
        for (auto _ : state) scene.Frame(1.0 / 60.0);
        state.counters["levels"] = static_cast<double>(LevelEditor::Instance->Mine().Levels().size());
    }
    std::filesystem::remove_all(folder);
    AudioDevice::Instance = nullptr;
    PrefsStore::Instance = nullptr;
    Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_FrameWithMyLevelsOpen)->Arg(20)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
