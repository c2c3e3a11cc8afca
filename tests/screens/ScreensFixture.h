#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/Screens.h"
#include "data/DataManager.h"
#include "engine/i18n/Localization.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ControlId.h"
#include "engine/ui/UIEventSystem.h"
#include "app/LevelFlow.h"
#include "play/BoardManager.h"
#include "play/GameManager.h"
#include "screens/intro/Intro.h"
#include "screens/loading/Loading.h"
#include "screens/outro/Outro.h"
#include "screens/hud/UIManager.h"

// The screens as the game builds them, over a memory preferences store, the shipped
// language files and a three-level catalogue. The game manager is a stand-alone one: it
// is reachable through its Instance but plays no part in the frame loop.
class ScreensFixture : public ::testing::Test {
protected:
    ScreensFixture()
        : localization(std::filesystem::path(KINGSWAY_SOURCE_DIR) / "assets" / "lang") {
        savedPrefs_ = PrefsStore::Instance;
        PrefsStore::Instance = &prefs;
        savedLoc_ = Localization::Instance;
        Localization::Instance = &localization;
        localization.SwitchLanguage("en");

        data.levelFile = {"levels.json", R"({"levels": [
            {"id": 1, "board": "kt"}, {"id": 2, "board": "k.t"}, {"id": 3, "board": "k..t"}]})"};
        data.LoadLevels();
        savedData_ = DataManager::Instance;
        DataManager::Instance = &data;
        savedGame_ = GameManager::Instance;
        GameManager::Instance = &game;
        game.data = &data;  // as the composer hands it in
    }
    ~ScreensFixture() override {
        PrefsStore::Instance = savedPrefs_;
        Localization::Instance = savedLoc_;
        DataManager::Instance = savedData_;
        GameManager::Instance = savedGame_;
    }

    // Builds the screens, with an event system so taps reach them.
    void Build() {
        scene.Build([&] { scene.CreateObject("EventSystem").AddComponent<UIEventSystem>(); });
        screens = BuildScreens(scene.CreateObject("Root"));
        // The flow between boards, as the composer hands it to the game manager.
        flow_ = std::make_unique<LevelFlow>(game, board, data, *screens.uiManager);
    }
    void Frame() { scene.Advance(1.0 / 60.0); }

    // A press and release over the control's centre, one frame apart, like a player's tap.
    void Tap(const std::string& id) {
        ControlId* control = ControlId::Find(scene, id);
        ASSERT_NE(control, nullptr) << id;
        const Vec2 at = control->ScreenCenter();
        scene.GetInput().BeginFrame();
        scene.GetInput().PressPointer(at);
        scene.Frame(1.0 / 60.0);
        scene.GetInput().BeginFrame();
        scene.GetInput().ReleasePointer(at);
        scene.Frame(1.0 / 60.0);
        scene.GetInput().BeginFrame();
    }

    // Play has started: the loading panel took the level's build.
    bool PlayStarted() const { return static_cast<bool>(screens.loading.loading->OnComplete); }

    MemoryPrefsStore prefs;
    Localization localization;
    DataManager data;
    GameManager game;
    BoardManager board;  // stand-alone as the game manager: no board is ever built
    Scene scene;
    Screens screens;

private:
    std::unique_ptr<LevelFlow> flow_;
    PrefsStore* savedPrefs_ = nullptr;
    Localization* savedLoc_ = nullptr;
    DataManager* savedData_ = nullptr;
    GameManager* savedGame_ = nullptr;
};
