/*
 * Turns the game manager's events into board changes. A catalogue level goes through the loading
 * screen, whose callback loads it on the board, while an own level is built at once. A request
 * that arrives while the king's walk is pending waits in the single slot `picked_`; the win
 * handlers try that slot before anything else, and a board coming in empties it.
 */
#include "app/LevelFlow.h"

#include <algorithm>

#include "data/DataManager.h"
#include "level/LevelModel.h"
#include "play/BoardManager.h"
#include "play/GameManager.h"
#include "screens/intro/Intro.h"
#include "screens/outro/Outro.h"
#include "screens/hud/UIManager.h"

LevelFlow::LevelFlow(GameManager& game, BoardManager& board, DataManager& data, UIManager& ui)
    : game_(game), board_(board), data_(data), ui_(ui) {
    subs_.push_back(game.OnGameStart.Subscribe([this] { BeginGame(); }));
    subs_.push_back(game.OnLevelAsked.Subscribe([this](int level) { BringLevel(level); }));
    subs_.push_back(game.OnOwnLevelAsked.Subscribe(
        [this](const LevelModel& level, const std::string& title) { BringOwnLevel(level, title); }));
    subs_.push_back(game.OnBoardShown.Subscribe([this] { BoardCameIn(); }));
    subs_.push_back(game.OnLevelWon.Subscribe([this](int level) { CatalogueLevelWon(level); }));
    subs_.push_back(game.OnOwnLevelWon.Subscribe([this] { OwnLevelWon(); }));
    // The game manager may outlive the flow (or not): the answer checks the flow is there.
    game.levelPicked = [this, alive = std::weak_ptr<bool>(alive_)] {
        return !alive.expired() && LevelPicked();
    };
}

LevelFlow::~LevelFlow() = default;

void LevelFlow::BeginGame() {
    Intro::Play();
}

bool LevelFlow::WalkUnderWay() const {
    return board_.KingWalkPending();
}

void LevelFlow::BringLevel(int level) {
    if (WalkUnderWay()) {
        // One slot, so a later pick during the same walk replaces an earlier one.
        picked_ = [this, level] { StartLoading(level); };
        return;
    }
    StartLoading(level);
}

void LevelFlow::StartLoading(int level) {
    game_.StopTurns();
    // The callback captures the board and the number, not the flow itself.
    BoardManager* board = &board_;
    ui_.ShowLoading(level, [board, level] { board->LoadLevel(level); });
}

void LevelFlow::BringOwnLevel(const LevelModel& level, const std::string& title) {
    if (WalkUnderWay()) {
        // Level and title are captured by value, since the event's references need not last until
        // the walk ends.
        picked_ = [this, level, title] { BuildOwnLevel(level, title); };
        return;
    }
    BuildOwnLevel(level, title);
}

void LevelFlow::BuildOwnLevel(const LevelModel& level, const std::string& title) {
    game_.StopTurns();
    board_.LoadOwnLevel(level, title);
}

bool LevelFlow::LoadPickedLevel() {
    if (!picked_) return false;
    // Moved out first: loading may end in a new board, which forgets any pick.
    const std::function<void()> load = std::move(picked_);
    // A moved-from std::function has an unspecified state, and LevelPicked() tests it, so it is
    // emptied explicitly.
    picked_ = nullptr;
    load();
    return true;
}

void LevelFlow::BoardCameIn() {
    picked_ = nullptr;  // a pick made while the walk of a board now gone ran
    ui_.Show();
}

void LevelFlow::CatalogueLevelWon(int level) {
    if (LoadPickedLevel()) return;
    const int maxLevel = data_.MaxLevel();
    // With 30 levels, winning 29 loads 30 and winning 30 plays the outro.
    if (level + 1 > maxLevel) {
        Outro::Play();
    } else {
        game_.LoadLevel(std::clamp(level + 1, 1, maxLevel));
    }
}
