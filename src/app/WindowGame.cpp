#include "app/WindowGame.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/GameScene.h"
#include "app/ScriptRunner.h"
#include "engine/core/Log.h"
#include "engine/prefs/JsonFilePrefsStore.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/scene/Scene.h"
#include "platform/sdl/SdlGame.h"
#include "platform/sdl/SdlPaths.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/sdl/audio/SdlAudioDevice.h"

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read script " + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

template <class T>
struct InstanceScope {
    InstanceScope(T*& slot, T* value) : slot_(slot) { slot_ = value; }
    ~InstanceScope() { slot_ = nullptr; }
    T*& slot_;
};

}  // namespace

int RunWindowed(const CommandLine& options) {
    try {
        std::vector<ScriptRunner::Command> commands;
        if (!options.script.empty()) commands = ScriptRunner::Parse(ReadFile(options.script));

        std::unique_ptr<PrefsStore> prefs;
        const std::string folder = options.prefsDir.empty() ? SettingsFolder() : options.prefsDir;
        if (folder.empty()) {
            Log::Error("No settings folder: settings are kept for this run only");
            prefs = std::make_unique<MemoryPrefsStore>();
        } else {
            prefs = std::make_unique<JsonFilePrefsStore>(folder);
        }
        InstanceScope<PrefsStore> prefsScope(PrefsStore::Instance, prefs.get());

        // The window first, so labels lay out with the real font's metrics.
        SdlGameOptions window;
        window.assetsDir = options.game.assetsDir.string();
        window.screenshotPath = options.screenshot;
        window.frames = options.script.empty() ? options.frames : 0;
        window.realTimeScript = !options.script.empty();
        if (options.windowWidth > 0) {
            window.width = options.windowWidth;
            window.height = options.windowHeight;
        }
        // The display mode follows the stored setting once the display settings exist;
        // until then the game opens in a window.
        window.fullscreen = false;
        SdlGame game;
        std::string error;
        if (!game.Open(window, error)) {
            ShowErrorBox("Kingsway", error);
            return 1;
        }

        std::unique_ptr<SdlAudioDevice> audio = SdlAudioDevice::Open(window.assetsDir);
        InstanceScope<AudioDevice> audioScope(AudioDevice::Instance, audio.get());

        Scene scene;
        GameOptions gameOptions = options.game;
        if (!options.systemLanguageGiven) gameOptions.systemLanguage = PreferredLanguage();
        GameScene world(scene, gameOptions);

        std::function<bool(float)> beforeFrame;
        std::unique_ptr<ScriptRunner> runner;
        if (!options.script.empty()) {
            ScriptRunner::Hooks hooks;
            hooks.squareToPixel = [&world](Vec2 square) { return world.SquareToPixel(square); };
            hooks.controlToPixel = [&world](const std::string& id) { return world.ControlToPixel(id); };
            hooks.slide = [&world](const std::string& id, float value) { return world.Slide(id, value); };
            hooks.dump = [] {};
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
        ShowErrorBox("Kingsway", e.what());
        return 1;
    }
}
