#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/GameScene.h"
#include "board/Piece.h"
#include "board/Tile.h"
#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/core/TextForm.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/scene/Scene.h"
#include "level/BoardState.h"
#include "platform/headless/audio/HeadlessAudioDevice.h"
#include "play/BoardManager.h"
#include "play/GameManager.h"

// "code@(x, y)" per piece of a recorded state.
inline std::vector<std::string> Describe(const std::vector<BoardState::PieceState>& state) {
    std::vector<std::string> out;
    for (const auto& p : state) out.push_back(p.code + "@" + text::ToText(p.coordinates));
    return out;
}

// "code@(x, y)" per piece of a state of the match's history, in tile order.
inline std::vector<std::string> Describe(const Match& match, int index) {
    std::vector<std::string> out;
    for (const BoardSim::Cell& cell : match.StateAt(index).tiles)
        if (cell.piece != 0)
            out.push_back(std::string(1, cell.piece) + "@" + text::ToText(BoardSim::SquareOf(cell)));
    return out;
}

// The game's own scene (real templates, controllers and screens) over a memory preferences
// store, a silent audio device that records every sound started, and a level file written
// to a temp folder. Nothing runs until a test calls Build.
class GameSceneFixture : public ::testing::Test {
protected:
    GameSceneFixture() : audio_([this] { return scene_ ? scene_->Time() : 0.0; }) {
        Log::SetConsoleEnabled(false);
        savedPrefs_ = PrefsStore::Instance;
        PrefsStore::Instance = &prefs;
        savedAudio_ = AudioDevice::Instance;
        AudioDevice::Instance = &audio_;
        playedSub_ =
            audio_.Played().Subscribe([this](const std::string& name) { sounds.push_back(name); });
        static std::atomic<int> counter{0};
        levelsPath_ = std::filesystem::temp_directory_path() /
                      ("kingsway-boardtests-" + std::to_string(getpid()) + "-" +
                       std::to_string(counter++) + ".json");
    }

    ~GameSceneFixture() override {
        world_.reset();
        scene_.reset();
        AudioDevice::Instance = savedAudio_;
        PrefsStore::Instance = savedPrefs_;
        std::error_code ec;
        std::filesystem::remove(levelsPath_, ec);
        Log::SetConsoleEnabled(true);
    }

    // Builds the scene over `levels` (the level file's JSON) and runs its first frame, so
    // every controller has started and the board controller takes turns.
    void Build(const std::string& levels, bool threeD = false) {
        world_.reset();  // a test may build more than once; the old world goes first
        scene_.reset();
        std::ofstream(levelsPath_) << levels;
        scene_ = std::make_unique<Scene>();
        GameOptions options;
        options.assetsDir = std::filesystem::path(KINGSWAY_SOURCE_DIR) / "assets";
        options.levelsFile = levelsPath_;
        options.enable3dMode = threeD;
        options.playTestMode = false;
        options.testLevel = 0;
        options.systemLanguage = systemLanguage;
        options.settingsFolder = settingsFolder;
        world_ = std::make_unique<GameScene>(*scene_, options);
        Frame();
        sounds.clear();  // the music starts on the first frame
    }

    Scene& scene() { return *scene_; }
    BoardManager& board() { return *BoardManager::Instance; }
    GameManager& game() { return *GameManager::Instance; }
    void Frame() { scene_->Frame(1.0 / 60.0); }
    void Advance(double seconds) { scene_->Advance(seconds); }

    // Loads a level straight onto the board (no loading screen) and lets a frame pass, so
    // the previous board's objects are gone.
    void Load(int level) {
        board().LoadLevel(level);
        Frame();
    }

    Tile* TileAt(float x, float y) { return board().GetTileAt(Vec2(x, y)); }

    // The player clicks the tile at (x, y); fails the test when there is none.
    void Click(float x, float y) {
        Tile* tile = TileAt(x, y);
        ASSERT_NE(tile, nullptr) << "no tile at " << x << "," << y;
        tile->OnMouseDown();
    }

    // A tile made from the board's tile template, outside any board.
    Tile& MakeTile(Vec2 square, bool isEven = true, bool isTarget = false) {
        SceneObject& holder = scene_->CreateObject("Holder");
        Tile* tile = scene_->Instantiate(board().tileTemplate, holder).GetComponent<Tile>();
        tile->styles = board().pieceStyles;
        tile->Config(square, isEven, isTarget);
        return *tile;
    }

    // A piece made from the board's piece template and put on `tile`, as the board does it.
    Piece& MakePiece(const std::string& code, Tile& tile) {
        return *board().CreatePiece(code, &tile, false);
    }

    // "code@(x, y)" per piece on the board, in tile order.
    std::vector<std::string> Placement() {
        std::vector<std::string> out;
        for (Tile* tile : board().tiles)
            if (tile->HasPiece())
                out.push_back(tile->CurrentPiece()->Code() + "@" +
                              text::ToText(tile->Coordinates()));
        return out;
    }

    MemoryPrefsStore prefs;
    std::string systemLanguage = "English";  // as the platform reports it, for the next Build
    std::filesystem::path settingsFolder;    // where the next Build keeps its files; empty: none
    std::vector<std::string> sounds;         // AudioTypes names, in the order they started
    LogCapture log;

private:
    HeadlessAudioDevice audio_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<GameScene> world_;
    Subscription playedSub_;
    std::filesystem::path levelsPath_;
    PrefsStore* savedPrefs_ = nullptr;
    AudioDevice* savedAudio_ = nullptr;
};

// The board controller's static events as the trace writes them ("OnLevelEnd ZVB1.2 False 3"),
// for as long as the recorder lives.
struct BoardEvents {
    BoardEvents() {
        subs.push_back(
            BoardManager::OnBoardLoaded.Subscribe([this] { lines.push_back("OnBoardLoaded"); }));
        subs.push_back(
            BoardManager::OnLevelLoaded.Subscribe([this](int id) { Add("OnLevelLoaded", id); }));
        subs.push_back(BoardManager::OnLevelStart.Subscribe(
            [this](const std::string& id) { Add("OnLevelStart", id); }));
        subs.push_back(BoardManager::PublisherAnalytics.Subscribe(
            [this](BoardManager::PublisherAnalyticsType type, int id, int attempt) {
                Add("PublisherAnalytics", ToText(type), id, attempt);
            }));
        subs.push_back(
            BoardManager::OnLevelEnd.Subscribe([this](const std::string& id, bool win, int moves) {
                Add("OnLevelEnd", id, win, moves);
            }));
        subs.push_back(
            BoardManager::OnLevelEnded.Subscribe([this](int id) { Add("OnLevelEnded", id); }));
        subs.push_back(
            BoardManager::OnLevelRestart.Subscribe([this] { lines.push_back("OnLevelRestart"); }));
    }
    template <class... Args>
    void Add(const std::string& name, const Args&... args) {
        std::string line = name;
        ((line += " " + text::ToText(args)), ...);
        lines.push_back(line);
    }
    std::vector<std::string> lines;
    std::vector<Subscription> subs;
};

inline ::testing::AssertionResult Near(Vec3 actual, Vec3 expected, float eps = 1e-4f) {
    if (std::fabs(actual.x - expected.x) <= eps && std::fabs(actual.y - expected.y) <= eps &&
        std::fabs(actual.z - expected.z) <= eps)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "is " << text::ToText(actual) << " (" << actual.x << ", " << actual.y << ", "
           << actual.z << "), expected " << text::ToText(expected);
}

inline ::testing::AssertionResult Same(ColorRGBA actual, ColorRGBA expected, float eps = 1e-5f) {
    if (std::fabs(actual.r - expected.r) <= eps && std::fabs(actual.g - expected.g) <= eps &&
        std::fabs(actual.b - expected.b) <= eps && std::fabs(actual.a - expected.a) <= eps)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "is " << text::ToText(actual) << ", expected " << text::ToText(expected);
}
