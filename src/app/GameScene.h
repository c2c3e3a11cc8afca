#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/SceneData.h"
#include "board/BoardSounds.h"
#include "engine/core/Event.h"
#include "engine/core/Vec2.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Rect.h"

class Scene;
class SceneObject;
class Localization;
class BoardManager;
class GameManager;
class DataManager;
class SoundManager;
class Camera;
class Button;
class BoardPointer;
class LevelFlow;
class Tile;
class HintController;
class PuzzleMode;
class BoardSpace;
struct Screens;

// What the command line chooses for a run.
struct GameOptions {
    std::filesystem::path assetsDir = "assets";
    std::filesystem::path levelsFile;  // empty: <assets>/levels.json
    std::filesystem::path sceneFile;   // empty: <assets>/scene.json
    std::optional<bool> playTestMode;
    std::optional<bool> enable3dMode;
    std::optional<int> testLevel;
    std::string systemLanguage;  // a language name or an ISO code from the platform
    // Background searches (hints, a level's fewest moves) finish in the frame that started
    // them: headless runs trace them at exact times.
    bool waitForSearches = false;
    std::filesystem::path settingsFolder;  // where the services keep their files; empty: none
    std::string date;  // YYYY-MM-DD: the day the game takes as today; empty: the local clock's
};

// The game's one scene: the settings and catalogues, the sound, the board and the game
// flow, the camera, the screens and the board's picking, wired together. The same scene
// runs in the window and headless.
class GameScene {
public:
    // Throws std::runtime_error when the scene data or the level file cannot be loaded.
    GameScene(Scene& scene, const GameOptions& options);
    ~GameScene();
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    // The window pixel at the centre of a board square as the camera shows it.
    std::optional<Vec2> SquareToPixel(Vec2 square) const;
    // The window pixel at the centre of a control; none when no control has that id.
    std::optional<Vec2> ControlToPixel(const std::string& id) const;
    // Moves a slider as a drag would; false when no slider has that id.
    bool Slide(const std::string& id, float value);

    const SceneData& Data() const { return data_; }
    // The hints and the puzzles, for the trace to follow; none when not built.
    HintController* Hints() const { return hints_; }
    PuzzleMode* Puzzles() const;

private:
    void BuildCamera();
    BoardManager* BuildBoard(const PlaySound& sound);
    void BuildScreens();
    void WireHud();
    void BuildAids();
    Tile* TileUnder(Vec2 pixel) const;
    // Each of the board's tiles on the screen in pixels; none while no board shows.
    std::vector<Rect> TilesOnScreen() const;

    Scene& scene_;
    GameOptions options_;
    SceneData data_;
    bool enable3dMode_ = false;  // the flat board unless the scene data or the command line say 3D
    std::shared_ptr<const BoardSpace> space_;  // the look of that board, as the parts ask it
    std::unique_ptr<Localization> localization_;
    SceneObject* tilesContainer_ = nullptr;
    Camera* camera_ = nullptr;
    std::unique_ptr<Screens> screens_;
    std::unique_ptr<LevelFlow> levelFlow_;
    Button* hintButton_ = nullptr;
    BoardManager* board_ = nullptr;  // the board and the turns, handed to all that use them
    GameManager* turns_ = nullptr;
    HintController* hints_ = nullptr;
    std::unique_ptr<BoardPointer> boardPointer_;
    std::vector<Subscription> subs_;
};
