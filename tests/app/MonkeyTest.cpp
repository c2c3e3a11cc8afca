// Random play of the whole game, flat and in 3D: clicks on and around the board, taps on
// every control there is (shown or hidden), presses anywhere, keys and key chords with the
// play-test keys among them, slider drags and waits, over the shipped levels. Under the
// sanitizers any crash or undefined behaviour fails it; besides that it watches for a board
// that could be won but is not: input on, a move made, and the king's route open.
//
// The seed is printed; KINGSWAY_MONKEY_SEED=<seed> replays a run exactly.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/GameScene.h"
#include "board/Tile.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/ControlId.h"
#include "engine/ui/Slider.h"
#include "level/LevelModel.h"
#include "platform/headless/audio/HeadlessAudioDevice.h"
#include "play/BoardInputGate.h"
#include "play/BoardManager.h"
#include "play/GameManager.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kGameSecondsPerMode = 180.0;
constexpr double kStuckSeconds = 2.0;
constexpr unsigned kDefaultSeed = 20261223;

unsigned Seed() {
    if (const char* given = std::getenv("KINGSWAY_MONKEY_SEED"))
        return static_cast<unsigned>(std::strtoul(given, nullptr, 10));
    return kDefaultSeed;
}

void CollectControls(SceneObject& object, std::vector<ControlId*>& out) {
    for (auto& b : object.Behaviours())
        if (auto* c = dynamic_cast<ControlId*>(b.get()); c && !object.IsBeingDestroyed())
            out.push_back(c);
    for (size_t i = 0; i < object.ChildCount(); ++i) CollectControls(object.Child(i), out);
}

struct Figures {
    long actions = 0, clicks = 0, taps = 0, points = 0, keys = 0, playTestKeys = 0, slides = 0;
    long moves = 0, wins = 0, restarts = 0;
    double inputOnSeconds = 0;
    int movesWhileShut = 0;  // moves made while the board's input gate was shut
    std::set<int> levels;
};

class Monkey {
public:
    Monkey(bool threeD, unsigned seed) : random_(seed), audio_([this] { return scene_.Time(); }) {
        PrefsStore::Instance = &prefs_;
        AudioDevice::Instance = &audio_;
        GameOptions options;
        options.assetsDir = std::filesystem::path(KINGSWAY_SOURCE_DIR) / "assets";
        options.enable3dMode = threeD;
        options.playTestMode = true;
        options.systemLanguage = "English";
        world_ = std::make_unique<GameScene>(scene_, options);
        subs_.push_back(GameManager::EndTurn.Subscribe(
            [this](Tile*, Tile*, const std::vector<Vec2>&) {
                ++figures.moves;
                if (!BoardInputGate::IsOpen()) ++figures.movesWhileShut;
            }));
        subs_.push_back(BoardManager::OnLevelEnded.Subscribe([this](int) { ++figures.wins; }));
        subs_.push_back(
            BoardManager::OnLevelLoaded.Subscribe([this](int id) { figures.levels.insert(id); }));
        subs_.push_back(BoardManager::OnLevelRestart.Subscribe([this] { ++figures.restarts; }));
    }

    ~Monkey() {
        subs_.clear();
        world_.reset();
        PrefsStore::Instance = nullptr;
        AudioDevice::Instance = nullptr;
    }

    // Plays until `seconds` of game time have passed; returns an empty string or what went
    // wrong, with the game time.
    std::string Play(double seconds) {
        while (scene_.Time() < seconds) {
            Act();
            if (std::string fault = Frame(); !fault.empty()) return fault;
            for (long wait = waitFrames_; wait > 0; --wait)
                if (std::string fault = Frame(); !fault.empty()) return fault;
            waitFrames_ = 0;
        }
        return "";
    }

    Figures figures;

private:
    int Uniform(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random_); }

    void Press(Vec2 pixel) {
        Input& input = scene_.GetInput();
        input.MovePointer(pixel);
        input.PressPointer(pixel);
        release_ = [pixel](Input& in) { in.ReleasePointer(pixel); };
    }

    void Act() {
        ++figures.actions;
        const int roll = Uniform(0, 99);
        BoardManager* board = BoardManager::Instance;
        if (roll < 58 && board != nullptr && board->board && !board->tiles.empty()) {
            // Mostly a tile, a piece's now and then so that moves happen; else a square
            // anywhere on the board or just around it.
            const int w = static_cast<int>(board->board->size.x);
            const int h = static_cast<int>(board->board->size.y);
            Vec2 square(static_cast<float>(Uniform(-1, w)), static_cast<float>(Uniform(-1, h)));
            const int aim = Uniform(0, 9);
            std::vector<Tile*> pool;
            const Tile* selected =
                GameManager::Instance ? GameManager::Instance->selectedTile.Get() : nullptr;
            // With a piece picked up, most clicks go where it may move, as a player's would.
            if (selected != nullptr && aim < 6)
                for (Tile* tile : board->tiles)
                    if (GameManager::IsLegalMove(*selected, *tile)) pool.push_back(tile);
            if (pool.empty())
                for (Tile* tile : board->tiles)
                    if (aim >= 7 || (aim < 4) == tile->HasPiece()) pool.push_back(tile);
            if (aim < 9 && !pool.empty())
                square = pool[static_cast<size_t>(Uniform(0, static_cast<int>(pool.size()) - 1))]
                             ->Coordinates();
            if (auto pixel = world_->SquareToPixel(square)) {
                Press(*pixel);
                ++figures.clicks;
            }
        } else if (roll < 70) {
            std::vector<ControlId*> controls;
            for (size_t i = 0; i < scene_.RootCount(); ++i)
                CollectControls(scene_.Root(i), controls);
            if (!controls.empty()) {
                ControlId* control = controls[static_cast<size_t>(
                    Uniform(0, static_cast<int>(controls.size()) - 1))];
                if (auto pixel = world_->ControlToPixel(control->id)) {
                    Press(*pixel);
                    ++figures.taps;
                }
            }
        } else if (roll < 75) {
            Press({static_cast<float>(Uniform(0, 1919)), static_cast<float>(Uniform(0, 1079))});
            ++figures.points;
        } else if (roll < 92) {
            PressKey();
        } else if (roll < 95) {
            const char* slider = Uniform(0, 1) == 0 ? "slider.music" : "slider.effects";
            if (world_->Slide(slider, static_cast<float>(Uniform(0, 100)) / 100.0f))
                ++figures.slides;
        }
        // Then some time passes, mostly short, now and then long enough for a walk.
        waitFrames_ = Uniform(0, 9) == 0 ? Uniform(30, 200) : Uniform(0, 12);
    }

    void PressKey() {
        static const Key playTest[] = {Key::J, Key::K, Key::V, Key::Z, Key::X, Key::L};
        Key key;
        if (Uniform(0, 2) == 0) {
            key = playTest[Uniform(0, 5)];
            ++figures.playTestKeys;
        } else {
            key = static_cast<Key>(Uniform(0, static_cast<int>(Key::Count) - 1));
        }
        std::vector<Key> held;
        if (Uniform(0, 5) == 0) {
            static const char* modifiers[] = {"CTRL", "SHIFT", "ALT"};
            if (auto modifier = KeyFromName(modifiers[Uniform(0, 2)])) held.push_back(*modifier);
        }
        Input& input = scene_.GetInput();
        for (Key m : held) input.PressKey(m);
        input.PressKey(key);
        ++figures.keys;
        release_ = [key, held](Input& in) {
            in.ReleaseKey(key);
            for (Key m : held) in.ReleaseKey(m);
        };
    }

    std::string Frame() {
        scene_.Frame(kFrame);
        if (GameManager::Instance && GameManager::Instance->gameplayEnabled)
            figures.inputOnSeconds += kFrame;
        if (release_) {
            auto release = std::move(release_);
            release_ = nullptr;
            release(scene_.GetInput());
        }
        return CheckNotStuck();
    }

    // A board that moves have changed (the start is never checked), with the king's route
    // open while input is on, should have been won: the completion check missed it.
    std::string CheckNotStuck() {
        BoardManager* board = BoardManager::Instance;
        GameManager* game = GameManager::Instance;
        const bool suspect = board != nullptr && game != nullptr && board->boardLoaded &&
                             board->board && game->gameplayEnabled &&
                             !board->restartDescr.IsPending() && board->currentTurn >= 1 &&
                             board->IsComplete();
        stuckSince_ = suspect ? (stuckSince_ < 0 ? scene_.Time() : stuckSince_) : -1.0;
        if (stuckSince_ >= 0 && scene_.Time() - stuckSince_ > kStuckSeconds)
            return "level " + std::to_string(board->model ? board->model->id : 0) +
                   " can be won but is not (turn " + std::to_string(board->currentTurn) +
                   ") at t=" + std::to_string(scene_.Time());
        return "";
    }

    std::mt19937 random_;
    MemoryPrefsStore prefs_;
    Scene scene_;
    HeadlessAudioDevice audio_;
    std::unique_ptr<GameScene> world_;
    std::vector<Subscription> subs_;
    std::function<void(Input&)> release_;
    long waitFrames_ = 0;
    double stuckSince_ = -1.0;
};

TEST(Monkey, RandomPlayFlatAndIn3DNeverCrashesOrGetsStuck) {
    Log::SetConsoleEnabled(false);
    const unsigned seed = Seed();
    std::cout << "monkey seed " << seed << " (replay: KINGSWAY_MONKEY_SEED=" << seed << ")\n";
    for (const bool threeD : {false, true}) {
        const auto start = std::chrono::steady_clock::now();
        Monkey monkey(threeD, threeD ? seed ^ 0x9e3779b9u : seed);
        const std::string fault = monkey.Play(kGameSecondsPerMode);
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const Figures& f = monkey.figures;
        std::cout << "monkey " << (threeD ? "3D" : "2D") << ": " << kGameSecondsPerMode
                  << " s of game time in " << wall << " s, " << f.actions << " actions ("
                  << f.clicks << " clicks, " << f.taps << " taps, " << f.points << " presses, "
                  << f.keys << " keys of which " << f.playTestKeys << " play-test, " << f.slides
                  << " slides), " << f.moves << " moves, " << f.wins << " levels ended, "
                  << f.restarts << " restarts, " << f.levels.size() << " levels seen, input on for "
                  << f.inputOnSeconds << " s\n";
        EXPECT_EQ(fault, "") << "seed " << seed << (threeD ? " 3D" : " 2D");
        EXPECT_EQ(f.movesWhileShut, 0) << "seed " << seed << (threeD ? " 3D" : " 2D");
    }
    Log::SetConsoleEnabled(true);
}

}  // namespace
