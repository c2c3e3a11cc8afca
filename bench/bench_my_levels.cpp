// What My levels costs over many levels (500 is the most it holds), the game's own screens
// built over a memory settings store and a levels file of that many entries: a frame with
// the list open and scrolled to its middle, a frame with it closed, and building its rows again. Only the rows in reach of the view and the keyboard take
// part in a frame, so the figure at 500 should match the one at 20; building the rows
// still grows with their number.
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
#include "engine/scene/SceneObject.h"
#include "engine/ui/ScrollView.h"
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

// The game over `n` own levels, its first frame run.
class Game {
public:
    explicit Game(int n) : audio_([] { return 0.0; }) {
        Log::SetConsoleEnabled(false);
        PrefsStore::Instance = &prefs_;
        AudioDevice::Instance = &audio_;
        std::string where =
            (std::filesystem::temp_directory_path() / "kingsway-bench-XXXXXX").string();
        if (mkdtemp(where.data()) == nullptr) return;
        folder_ = where;
        std::ofstream(folder_ / "mylevels.json") << MyLevelsFile(n);
        GameOptions options;
        options.assetsDir = std::filesystem::path(KINGSWAY_SOURCE_DIR) / "assets";
        options.settingsFolder = folder_;
        options.playTestMode = false;
        options.testLevel = 0;
        game_ = std::make_unique<GameScene>(scene, options);
        scene.SetScreenSize({1280.0f, 720.0f});
        scene.Frame(1.0 / 60.0);
    }
    ~Game() {
        game_.reset();
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
        AudioDevice::Instance = nullptr;
        PrefsStore::Instance = nullptr;
        Log::SetConsoleEnabled(true);
    }
    bool Ready() const { return game_ != nullptr; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(1.0 / 60.0);
    }
    void ScrollToMiddle() {
        SceneObject* mine = scene.Find("MyLevels");
        if (auto* scroll = mine != nullptr ? mine->GetComponentInChildren<ScrollView>() : nullptr)
            scroll->SetOffset(scroll->MaxOffset() / 2.0f);
    }

    Scene scene;

private:
    MemoryPrefsStore prefs_;
    HeadlessAudioDevice audio_;
    std::filesystem::path folder_;
    std::unique_ptr<GameScene> game_;
};

void Count(benchmark::State& state) {
    state.counters["levels"] = static_cast<double>(LevelEditor::Instance->Mine().Levels().size());
}

void BM_FrameWithMyLevelsOpen(benchmark::State& state) {
    Game game(static_cast<int>(state.range(0)));
    if (!game.Ready()) return state.SkipWithError("no temp folder");
    LevelEditor::Instance->OpenMine();
    game.Frames(60);  // faded in, rows built
    game.ScrollToMiddle();
    game.Frames(2);
    for (auto _ : state) game.scene.Frame(1.0 / 60.0);
    Count(state);
}
BENCHMARK(BM_FrameWithMyLevelsOpen)->Arg(20)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_FrameWithMyLevelsClosed(benchmark::State& state) {
    Game game(static_cast<int>(state.range(0)));
    if (!game.Ready()) return state.SkipWithError("no temp folder");
    LevelEditor::Instance->OpenMine();
    game.Frames(60);
    LevelEditor::Instance->CloseMine();
    game.Frames(60);  // faded out
    for (auto _ : state) game.scene.Frame(1.0 / 60.0);
    Count(state);
}
BENCHMARK(BM_FrameWithMyLevelsClosed)->Arg(20)->Arg(500)->Unit(benchmark::kMicrosecond);

// Building the rows again, as opening the list and every rename, delete or paste do: the
// frame that builds them and the one after it.
void BM_RebuildMyLevels(benchmark::State& state) {
    Game game(static_cast<int>(state.range(0)));
    if (!game.Ready()) return state.SkipWithError("no temp folder");
    LevelEditor::Instance->OpenMine();
    game.Frames(60);
    for (auto _ : state) {
        LevelEditor::Instance->onMineChanged();
        game.Frames(2);
    }
    Count(state);
}
BENCHMARK(BM_RebuildMyLevels)->Arg(20)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
