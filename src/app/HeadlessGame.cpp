#include "app/HeadlessGame.h"

#include <fmt/format.h>

#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/AssetLocator.h"
#include "app/GameScene.h"
#include "app/GameTrace.h"
#include "app/KeyBoundTexts.h"
#include "app/RunSupport.h"
#include "app/ScriptRunner.h"
#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/i18n/Localization.h"
#include "engine/loop/FrameLoop.h"
#include "engine/prefs/JsonFilePrefsStore.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "platform/headless/audio/HeadlessAudioDevice.h"
#include "platform/headless/HeadlessFrames.h"
#include "platform/headless/display/HeadlessDisplay.h"
#include "platform/headless/trace/TraceWriter.h"
#include "app/CameraManager.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// One "text" line per key-bound text on screen, then one "font" line with the size each is
// drawn at. A line break in a text is written as \n, so each stays one trace line.
void WriteTexts(TraceWriter& trace, const Scene& scene) {
    // One snapshot serves both loops, so the font lines name the same keys in the same order as
    // the text lines.
    const auto shown = KeyBoundTexts::Shown(scene);
    for (const auto& e : shown) {
        std::string text;
        for (char c : e.label->Text()) text += c == '\n' ? std::string("\\n") : std::string(1, c);
        trace.Write("text", e.key + " " + text);
    }
    for (const auto& e : shown)
        trace.Write("font", e.key + " " + fmt::format("{:.1f}", e.label->FittedFontSize()));
}

}  // namespace

int RunHeadless(const CommandLine& options, std::ostream& traceOut) {
    double now = 0.0;  // the game time of the last frame, for lines written around the scene
    Scene* running = nullptr;
    TraceWriter trace(traceOut, [&] { return running != nullptr ? running->Time() : now; });
    int code = 0;
    std::unique_ptr<PrefsStore> prefs;
    // A failed run says why in the trace and on the terminal, where whoever ran it looks.
    auto fail = [&](const std::exception& e) {
        trace.Write("error", e.what());
        std::cerr << "kingsway: " << e.what() << "\n";
        code = dynamic_cast<const ScriptFileError*>(&e) != nullptr ? kUsageExitCode : 1;
    };
    try {
        GameOptions game = options.game;
        if (!options.assetSearch.empty())
            game.assetsDir = AssetLocator::Locate(options.assetSearch);
        std::vector<ScriptRunner::Command> commands;
        if (!options.script.empty()) commands = ScriptRunner::Parse(ReadScriptFile(options.script));

        if (options.prefsDir.empty())
            prefs = std::make_unique<MemoryPrefsStore>();
        else {
            prefs = std::make_unique<JsonFilePrefsStore>(options.prefsDir, DataManager::PrefsRules());
            OpenLogFile(options.prefsDir);
        }
        InstanceScope<PrefsStore> prefsScope(PrefsStore::Instance, prefs.get());

        auto scene = std::make_unique<Scene>();
        Scene& s = *scene;
        running = &s;
        HeadlessAudioDevice audio([&s] { return s.Time(); }, game.assetsDir.string());
        InstanceScope<AudioDevice> audioScope(AudioDevice::Instance, &audio);
        Subscription sounds = audio.Played().Subscribe(
            [&trace](const std::string& name) { trace.Write("sound", name); });

        // The virtual display starts as a player's would: in the stored mode, or in the
        // window the command line asks for (which then stores nothing).
        HeadlessDisplay display(
            {static_cast<float>(options.displayWidth), static_cast<float>(options.displayHeight)});
        InstanceScope<Display> displayScope(Display::Instance, &display);
        display.OnChange = [&trace, &s](const std::string& mode, int width, int height) {
            trace.Write("display",
                        mode + " " + std::to_string(width) + " " + std::to_string(height));
            s.SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
        };
        if (options.windowWidth > 0) {
            display.startupModeFixed = true;
            display.SetWindowed(options.windowWidth, options.windowHeight);
        } else if (prefs->GetInt(DataManager::SETTINGS_FULLSCREEN, 1) == 1) {
            display.SetFullscreen(options.displayWidth, options.displayHeight);
        } else {
            const Vec2 size = CameraManager::WindowedSize(display.NativeSize());
            display.SetWindowed(static_cast<int>(size.x), static_cast<int>(size.y));
        }

        GameTrace events(trace);
        if (!options.systemLanguageGiven) game.systemLanguage = "English";
        game.waitForSearches = true;
        game.settingsFolder = options.prefsDir;  // none without --prefs: nothing on disk
        try {
            auto world = std::make_unique<GameScene>(s, game);
            events.Follow(world->Hints(), world->Puzzles());

            ScriptRunner::Hooks hooks = HooksFor(*world);
            hooks.dump = [&events, &s] {
                events.Dump();
                events.DumpLinks(s);
            };
            hooks.texts = [&trace, &s] { WriteTexts(trace, s); };
            Subscription languages;
            if (Localization::Instance)
                languages = Localization::Instance->OnLanguageChanged().Subscribe(
                    [&trace](Localization& l) { trace.Write("language", l.CurrentLanguage()); });
            ScriptRunner runner(std::move(commands), hooks);

            // Frames of exactly 1/60 s, back to back: the script's, or as many as asked.
            HeadlessFrames frames(s);
            FrameLoop loop(frames);
            FrameLoop::Options run;
            run.continuous = run.fixedStep = true;
            FrameLoop::BeforeFrame beforeFrame;
            if (!options.script.empty()) {
                // The script counts its waits in the exact step, not the float it is handed.
                beforeFrame = [&runner, &s](float) {
                    runner.BeforeFrame(s, kFrame);
                    return !runner.Done();
                };
            } else {
                run.frames = static_cast<int>(options.frames);
            }
            if (beforeFrame || run.frames > 0) {
                loop.Start(s, run, std::move(beforeFrame));
                loop.Run();
            }
            if (PrefsStore::Instance != nullptr) PrefsStore::Instance->Flush();
        } catch (const std::exception& e) {
            fail(e);
        }
        now = s.Time();
        running = nullptr;
        scene.reset();
    } catch (const std::exception& e) {
        fail(e);
    }
    return code;
}
