#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"

class BoardManager;
class DataManager;
class Tile;
struct LevelModel;

// The game flow controller: turns tile clicks into a selection and a move, asks the match
// whether each move is legal, and hands legal moves on. Starting the game, loading levels
// behind the loading screen and what follows a won level it only announces: the flow
// object the composer makes listens and calls the screens. Its gameplay flag gates all
// tile input.
class GameManager : public Behaviour {
public:
    static inline GameManager* Instance = nullptr;

    // Scene data.
    bool playTestMode = false;
    bool steamMode = false;
    std::string playtestTag = " - PlayTest";
    std::string noSteamTag = " - NoSteam";
    int testLevel = 0;

    ObjectRef<Tile> selectedTile;  // reads as null once its board is gone
    bool gameplayEnabled = false;
    // What the flow between boards listens to (the composer makes it): the game's first
    // frame, a level asked for by number or from outside the catalogue, a board built, a
    // catalogue level or an own level won. `levelPicked` answers whether a level asked for
    // during the king's walk waits for the walk's end.
    Event<> OnGameStart;
    Event<int> OnLevelAsked;
    Event<const LevelModel&, const std::string&> OnOwnLevelAsked;
    Event<> OnBoardShown;
    Event<int> OnLevelWon;
    Event<> OnOwnLevelWon;
    std::function<bool()> levelPicked;
    // Handed in by the composer: the board the turns are played on, and the progress the
    // game starts from.
    ObjectRef<BoardManager> boardManager;
    DataManager* data = nullptr;

    bool PlayTestMode() const { return playTestMode; }
    bool SteamMode() const { return steamMode; }

    // Every legal move: source, target and the move's full path.
    static inline Event<Tile*, Tile*, const std::vector<Vec2>&> EndTurn;
    // The same move, raised right after EndTurn for the board to play it (the composer
    // subscribes it): whoever listens to EndTurn sees the turn before its effects.
    Event<Tile*, Tile*, const std::vector<Vec2>&> OnMoveChosen;
    // A menu view opened ("Menu", "LevelSelector").
    static inline Event<const std::string&> OnMenuView;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

    void Play();
    // While the king walks, the level asked for is kept and loaded when the walk ends in
    // place of the next one: the win is recorded first, and the player's pick wins.
    void LoadLevel(int level);
    // A level from outside the catalogue, built at once (no loading screen: it has no
    // number to show); kept for the walk's end as above.
    void LoadOwnLevel(const LevelModel& level, const std::string& title);
    // Whether a level asked for during the king's walk waits for the walk's end.
    bool HasPickedLevel() const;
    // Ends the turns of the board on screen before another is built: the flag cleared, the
    // selection and the tile subscriptions dropped.
    void StopTurns();
    void OnBoardLoaded();
    void OnLevelEnded(int level);
    void OnLevelRestart();
    void OnSelect(Tile* tile);
    void OnPlay(Tile* tile);
    void ChangeGameplayStatus(bool status) { gameplayEnabled = status; }
    // Whether moving the piece on `source` to `target` would be played: the match's answer,
    // as for a click, without its log lines (the move hints ask it for every square).
    static bool IsLegalMove(const Tile& source, const Tile& target);
    void Quit();
    // Forgets the selection without touching the piece (its board is being rebuilt).
    void DropSelection() { selectedTile = ObjectRef<Tile>(); }

private:
    void RemoveTileSubscriptions();
    bool duplicate_ = false;
    Subscription boardLoadedSub_, levelEndedSub_, ownLevelEndedSub_, levelRestartSub_;
    Subscription selectSub_, playSub_;
};
