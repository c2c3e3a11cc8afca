#include "app/WindowGame.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/AssetLocator.h"
#include "app/ErrorTexts.h"
#include "app/GameScene.h"
#include "app/RunSupport.h"
#include "app/ScriptRunner.h"
#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/prefs/JsonFilePrefsStore.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/scene/Scene.h"
#include "platform/sdl/SdlDisplay.h"
#include "platform/sdl/SdlGame.h"
#include "platform/sdl/SdlPaths.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/sdl/audio/SdlAudioDevice.h"
#include "app/CameraManager.h"

namespace {

void ShowError(const CommandLine& options, PrefsStore* prefs, ErrorTexts::Failure failure,
               const std::string& detail) {
    const std::string system =
        options.systemLanguageGiven ? options.game.systemLanguage : PreferredLanguage();
    // The assets may be what could not be found; the box then shows the detail alone.
    std::filesystem::path assets = options.game.assetsDir;
    if (!options.assetSearch.empty())
        for (const auto& candidate : options.assetSearch)
            if (AssetLocator::HoldsAssets(candidate)) {
                assets = candidate;
                break;
            }
    const ErrorTexts::Box box = ErrorTexts::For(assets, prefs, system, failure, detail);
    // With no display there is nothing to show a box on: the line is all.
    std::cerr << box.line << "\n" << std::flush;
    if (failure == ErrorTexts::Failure::NoDisplay) return;
    // The box draws with the X server's own fonts, which often lack the typographic
    // apostrophe that French and Italian texts use.
    const std::string wrapped = ErrorTexts::Wrap(box.text, 64);
    const std::string curly = "\u2019";
    std::string text;
    for (size_t i = 0; i < wrapped.size(); ++i) {
        if (wrapped.compare(i, curly.size(), curly) == 0) {
            text += '\'';
            i += curly.size() - 1;
        } else {
            text += wrapped[i];
        }
    }
    ShowErrorBox(box.title, text, box.button);
}

ErrorTexts::Failure FailureOf(SdlGame::OpenFailure failure) {
    switch (failure) {
        case SdlGame::OpenFailure::NoDisplay: return ErrorTexts::Failure::NoDisplay;
        case SdlGame::OpenFailure::NoOpenGl: return ErrorTexts::Failure::NoOpenGl;
        default: return ErrorTexts::Failure::Window;
    }
}

}  // namespace

int RunWindowed(const CommandLine& options) {
    std::unique_ptr<PrefsStore> prefs;  // outlives the run: an error box reads the language
    try {
        GameOptions gameOptions = options.game;
        if (!options.assetSearch.empty())
            gameOptions.assetsDir = AssetLocator::Locate(options.assetSearch);
        std::vector<ScriptRunner::Command> commands;
        try {
            if (!options.script.empty())
                commands = ScriptRunner::Parse(ReadScriptFile(options.script));
        } catch (const ScriptFileError& e) {
            // Whoever passed --script is at a terminal: no error box for a usage error.
            std::cerr << "kingsway: " << e.what() << "\n";
            return kUsageExitCode;
        }

        const std::string folder = options.prefsDir.empty() ? SettingsFolder() : options.prefsDir;
        if (folder.empty()) {
            Log::Error("No settings folder: settings are kept for this run only");
            prefs = std::make_unique<MemoryPrefsStore>();
        } else {
            prefs = std::make_unique<JsonFilePrefsStore>(folder, DataManager::PrefsRules());
            // The whole debug log of the last run, for a player's bug report.
            OpenLogFile(folder);
        }
        InstanceScope<PrefsStore> prefsScope(PrefsStore::Instance, prefs.get());

        // The window first, so labels lay out with the real font's metrics.
        SdlGameOptions window;
        window.assetsDir = gameOptions.assetsDir.string();
        window.screenshotPath = options.screenshot;
        window.frames = options.script.empty() ? options.frames : 0;
        window.realTimeScript = !options.script.empty();
        // A window size on the command line always gives that window and stores nothing;
        // otherwise the stored display mode: full screen, or a window 0.8 of the display.
        const bool sizeGiven = options.windowWidth > 0;
        if (sizeGiven) {
            window.width = options.windowWidth;
            window.height = options.windowHeight;
            window.fullscreen = false;
        } else {
            window.fullscreen = prefs->GetInt(DataManager::SETTINGS_FULLSCREEN, 1) == 1;
            window.sizeForDisplay = [](Vec2 native) { return CameraManager::WindowedSize(native); };
        }
        // Effects are decoded once the first frame is up; the music streams from the start.
        SdlAudioDevice* audioDevice = nullptr;
        window.afterFirstFrame = [&audioDevice] {
            if (audioDevice) audioDevice->BeginLoading();
        };
        SdlGame game;
        std::string error;
        if (!game.Open(window, error)) {
            ShowError(options, prefs.get(), FailureOf(game.Failure()), error);
            return 1;
        }

        SdlDisplay display(game);
        display.startupModeFixed = sizeGiven;
        InstanceScope<Display> displayScope(Display::Instance, &display);

        std::unique_ptr<SdlAudioDevice> audio = SdlAudioDevice::Open(window.assetsDir, true);
        audioDevice = audio.get();
        InstanceScope<AudioDevice> audioScope(AudioDevice::Instance, audio.get());

        Scene scene;
        if (!options.systemLanguageGiven) gameOptions.systemLanguage = PreferredLanguage();
        gameOptions.settingsFolder = folder;
        GameScene world(scene, gameOptions);

        std::function<bool(float)> beforeFrame;
        std::unique_ptr<ScriptRunner> runner;
        if (!options.script.empty()) {
            ScriptRunner::Hooks hooks = HooksFor(world);
            hooks.dump = [] {};  // a window has no trace to dump to
            hooks.texts = [] {};
            runner = std::make_unique<ScriptRunner>(std::move(commands), hooks);
            beforeFrame = [&runner, &scene](float dt) {
                runner->BeforeFrame(scene, dt);
                return !runner->Done();
            };
        }
        const int code = game.Run(scene, beforeFrame);
        prefs->Flush();
        return code;
    } catch (const std::exception& e) {
        ShowError(options, prefs.get(), ErrorTexts::Failure::Start, e.what());
        return 1;
    }
}
