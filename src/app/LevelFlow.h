#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

class BoardManager;
class DataManager;
class GameManager;
class UIManager;
struct LevelModel;

// The game's flow between boards, listening to GameManager, made by the composer: the
// intro at the start, each level behind the loading screen, a level picked during the king's walk kept
// for the walk's end (the win is recorded first, and the player's pick wins), and after
// the last level the outro.
class LevelFlow {
public:
    // Subscribes to the game manager's flow events for as long as it lives.
    LevelFlow(GameManager& game, BoardManager& board, DataManager& data, UIManager& ui);
    ~LevelFlow();
    LevelFlow(const LevelFlow&) = delete;
    LevelFlow& operator=(const LevelFlow&) = delete;

    void BeginGame();
    void BringLevel(int level);
    void BringOwnLevel(const LevelModel& level, const std::string& title);
    bool LevelPicked() const { return static_cast<bool>(picked_); }
    void BoardCameIn();
    void CatalogueLevelWon(int level);
    void OwnLevelWon() { LoadPickedLevel(); }

private:
    void StartLoading(int level);
    void BuildOwnLevel(const LevelModel& level, const std::string& title);
    // The walk has not ended its level yet: a new board now would cancel the win.
    bool WalkUnderWay() const;
    // Runs the level asked for during the walk, if any; false when there was none.
    bool LoadPickedLevel();

    GameManager& game_;
    BoardManager& board_;
    DataManager& data_;
    UIManager& ui_;
    std::function<void()> picked_;
    std::vector<Subscription> subs_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
