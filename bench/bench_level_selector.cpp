// What building the level selector's buttons costs on its first frame: 62 levels (the
// shipped file) and 500, each button made from the game's own template (a number, a lock,
// a crown, a button and its id) and laid out by the grid; and what a later frame costs
// while the selector is closed, up to 10,000 levels. A frame's budget is 16.7 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "screens/levels/LevelSelectorPanel.h"
#include "data/DataManager.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "screens/levels/LevelSelector.h"

namespace {

std::string Levels(int n) {
    std::string json = R"({"levels": [)";
    for (int i = 1; i <= n; ++i)
        json += (i > 1 ? "," : "") + std::string(R"({"id": )") + std::to_string(i) +
                R"(, "board": "krt\naaa"})";
    return json + "]}";
}

void BM_CreateLevelButtons(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string file = Levels(n);
    MemoryPrefsStore prefs;
    PrefsStore::Instance = &prefs;
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<Scene>();
        LevelSelector* selector = nullptr;
        scene->Build([&] {
            SceneObject& data = scene->CreateObject("DataManager");
            data.AddComponent<DataManager>()->levelFile = {"levels.json", file};
            SceneObject& canvas = scene->CreateObject("Canvas");
            canvas.AddComponent<Canvas>();
            selector = BuildLevelSelector(canvas).selector;
        });
        state.ResumeTiming();
        // The first frame: Start builds every button.
        scene->Frame(1.0 / 60.0);
        benchmark::DoNotOptimize(selector->levelButtonList.size());
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    PrefsStore::Instance = nullptr;
    state.counters["buttons"] = n;
}
BENCHMARK(BM_CreateLevelButtons)->Arg(62)->Arg(500)->Unit(benchmark::kMillisecond);

// One later frame while the selector is closed: its buttons are out of the frame loop, so
// the cost must stay flat from 62 levels to the largest file the game takes.
void BM_FrameWithTheSelectorClosed(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    MemoryPrefsStore prefs;
    PrefsStore::Instance = &prefs;
    {
        Scene scene;
        LevelSelector* selector = nullptr;
        scene.Build([&] {
            SceneObject& data = scene.CreateObject("DataManager");
            data.AddComponent<DataManager>()->levelFile = {"levels.json", Levels(n)};
            SceneObject& canvas = scene.CreateObject("Canvas");
            canvas.AddComponent<Canvas>();
            selector = BuildLevelSelector(canvas).selector;
        });
        scene.Frame(1.0 / 60.0);  // builds the buttons and closes the panel
        for (auto _ : state) scene.Frame(1.0 / 60.0);
        state.counters["buttons"] = static_cast<double>(selector->levelButtonList.size());
    }
    PrefsStore::Instance = nullptr;
}
BENCHMARK(BM_FrameWithTheSelectorClosed)->Arg(62)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
