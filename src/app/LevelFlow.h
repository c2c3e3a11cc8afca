#pragma once

#include <functional>
#include <string>

#include "play/GameFlow.h"

class BoardManager;
class DataManager;
class GameManager;
class UIManager;

// The game's flow between boards, handed to GameManager by the composer: the intro at the
// start, each level behind the loading screen, a level picked during the king's walk kept
// for the walk's end (the win is recorded first, and the player's pick wins), and after
// the last level the outro.
class LevelFlow : public GameFlow {
public:
    LevelFlow(GameManager& game, BoardManager& board, DataManager& data, UIManager& ui)
        : game_(game), board_(board), data_(data), ui_(ui) {}

    void StartGame() override;
    void LoadLevel(int level) override;
    void LoadOwnLevel(const LevelModel& level, const std::string& title) override;
    bool HasPickedLevel() const override { return static_cast<bool>(picked_); }
    void OnBoardLoaded() override;
    void OnLevelEnded(int level) override;
    void OnOwnLevelEnded() override { LoadPickedLevel(); }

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
};
