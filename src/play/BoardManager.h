#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardSounds.h"
#include "board/BoardSpace.h"
#include "engine/core/Event.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"
#include "level/Board.h"
#include "rules/Match.h"

class Camera;
class DataManager;
class OrbitCamera;
class Piece;
class Tile;
struct LevelModel;
struct MovableModel;
struct PieceStyleModel;

// The board of the level being played, on screen: builds its tiles and pieces once per
// level from the catalogue and animates what the match reports of each turn (the piece
// lands, triggers fire, blocks slide), walks the king when the match is won, and offers
// undo, redo and restart. The match decides every rule; no tween's end changes it.
class BoardManager : public Behaviour {
public:
    enum class PublisherAnalyticsType { LevelStart = 0, LevelComplete = 1, LevelRestart = 2 };

    static inline BoardManager* Instance = nullptr;

    // Scene data. Where the board lies, flat or 3D, and how the camera frames it.
    std::shared_ptr<const BoardSpace> space;
    SceneObject* tilesContainer = nullptr;
    Template tileTemplate;
    Template pieceTemplate;
    OrbitCamera* cameraController = nullptr;
    int maxBoardHeight = 8;
    float minSize = 4.0f;
    float maxSize = 5.0f;
    float kingStepDelay = 1.0f;
    float movableTime = 0.3f;
    float endLevelStartDelay = 0.5f;
    float endLevelCompleteDelay = 0.5f;

    Camera* mainCamera = nullptr;
    int currentTurn = 0;
    bool boardLoaded = false;
    std::unique_ptr<Board> board;
    const LevelModel* model = nullptr;
    std::vector<Tile*> tiles;
    std::vector<Piece*> pieces;
    TweenHandle restartDescr;
    int attemptNum = 1;
    int previouslyLoadedLevelId = -1;

    // "ZVB1.<id>": the level as analytics name it.
    std::string CurrentLevelFullId() const;

    static inline Event<> OnBoardLoaded;
    static inline Event<int> OnLevelLoaded;
    static inline Event<const std::string&> OnLevelStart;
    static inline Event<PublisherAnalyticsType, int, int> PublisherAnalytics;
    static inline Event<const std::string&, bool, int> OnLevelEnd;
    static inline Event<int> OnLevelEnded;
    // An own level was won: its id and the moves it took.
    static inline Event<int, int> OnOwnLevelEnded;
    static inline Event<> OnLevelRestart;
    // The king's walk was created: its stops after his own square, as board squares.
    static inline Event<const std::vector<Vec2>&> OnKingWalk;

    // Handed in by the composer. The board asks the game flow controller to take or drop
    // tile input (the gameplay flag: slides, the walk, Enable and Disable), and to forget a
    // selection whose piece it has moved.
    Event<bool> OnGameplayChange;
    Event<> OnSelectionVoid;
    // The style of each piece code, which every tile and piece gets when it is built.
    std::function<const PieceStyleModel*(const std::string& code)> pieceStyles;
    // Plays the sounds of a turn and of the king's walk.
    PlaySound sound;
    // The catalogue levels are loaded from, and the progress a won level moves on.
    DataManager* data = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Building.
    void LoadLevel(int level);
    // A level from outside the catalogue (the player's own, or one being made), played as
    // any other; its win moves no progress and raises OnOwnLevelEnded, not OnLevelEnded.
    // `title` is what the HUD shows for it in place of a level number.
    void LoadOwnLevel(const LevelModel& level, std::string title);
    bool OwnLevel() const { return ownLevel_ != nullptr; }
    const std::string& OwnLevelTitle() const { return ownTitle_; }
    void CreateBoard(bool animatePieces);
    Piece* CreatePiece(const std::string& type, Tile* targetTile, bool animatePieces);
    void CenterBoard();
    void ClearBoard();

    // The level being played: its state and history. Null before the first board.
    const Match* GetMatch() const { return match_.get(); }
    // The index of a tile in build order (the match's tile numbers), -1 when not ours.
    int IndexOf(const Tile* tile) const;

    // Square queries.
    Tile* GetTileAt(Vec2 target) const;
    bool CanMoveThroughPath(const std::vector<Vec2>& path) const;
    bool HasPieceAt(Vec2 target) const;
    bool HasPieceInPath(const std::vector<Vec2>& path) const;

    // Input and visibility.
    void Enable();
    void Disable();
    void EnablePieces();
    void DisablePieces(Piece* activePiece);

    // Turns.
    void OnEndTurn(Tile* source, Tile* target, const std::vector<Vec2>& path);
    // Shows one trigger's firing: its sound and the direction lines of its blocks.
    void MoveTiles(const Match::Firing& firing);

    // Completion.
    void CheckForCompletion();
    bool IsComplete();
    Vec2 GetKingCoordinates() const;
    Vec2 GetGoalCoordinates() const;
    void CreateKingMovement(const std::vector<Vec2>& path);
    void EndLevel();

    // Undo, redo, restart.
    void Undo();
    void Redo();
    void RestartLevel();
    // Whether the HUD controls may act now.
    bool CanUndo() const;
    bool CanRedo() const;
    bool CanRestart() const;
    // From the completion check until the next board is built.
    bool KingWalking() const { return kingWalking_; }
    // From the completion check until the walk has ended the level.
    bool KingWalkPending() const { return kingWalking_ && kingWalkLeft_; }

private:
    // Puts tiles, triggers and pieces where the match's current state has them, at once.
    void ShowCurrentState();
    void LogLastState() const;
    // Where a tile's square sits under the tile container.
    Vec3 OffsetOf(Vec2 square, Vec2 from) const;

    std::unique_ptr<Match> match_;
    std::unique_ptr<LevelModel> ownLevel_;  // what `model` points to while one is played
    std::string ownTitle_;
    TweenHandle kingWalk_;  // the walk's sequence; a rebuilt board cancels it
    bool duplicate_ = false;
    bool kingWalking_ = false;  // set from the completion check until the next build
    bool kingWalkLeft_ = false;  // the walk's sequence has yet to end the level
};

std::string ToText(BoardManager::PublisherAnalyticsType type);
