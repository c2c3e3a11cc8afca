#include "play/GameManager.h"

#include <algorithm>

#include "board/Piece.h"
#include "board/Tile.h"
#include "data/DataManager.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SingleInstance.h"
#include "level/PieceType.h"
#include "play/BoardManager.h"
#include "rules/PieceMovementService.h"
#include "rules/PiecePathService.h"
#include "screens/intro/Intro.h"
#include "screens/outro/Outro.h"
#include "screens/hud/UIManager.h"

namespace {

// The squares a move passes over and lands on, each once, without the one it leaves: the
// squares that must be free tiles.
std::vector<Vec2> StepsOf(const std::vector<Vec2>& path, Vec2 from) {
    std::vector<Vec2> steps;
    for (const Vec2& cell : path) {
        if (cell == from || std::find(steps.begin(), steps.end(), cell) != steps.end()) continue;
        steps.push_back(cell);
    }
    return steps;
}

}  // namespace

void GameManager::Awake() {
    duplicate_ = !BecomeSingleInstance(Instance, *this);
}

void GameManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GameManager::OnEnable() {
    if (duplicate_) return;
    boardLoadedSub_ = BoardManager::OnBoardLoaded.Subscribe([this] { OnBoardLoaded(); });
    levelEndedSub_ =
        BoardManager::OnLevelEnded.Subscribe([this](int level) { OnLevelEnded(level); });
    ownLevelEndedSub_ =
        BoardManager::OnOwnLevelEnded.Subscribe([this](int, int) { LoadPickedLevel(); });
    levelRestartSub_ = BoardManager::OnLevelRestart.Subscribe([this] { OnLevelRestart(); });
}

void GameManager::OnDisable() {
    boardLoadedSub_.Reset();
    levelEndedSub_.Reset();
    ownLevelEndedSub_.Reset();
    levelRestartSub_.Reset();
}

void GameManager::Start() {
    if (testLevel != 0) DataManager::Instance->SetCurrentLevel(testLevel);
    Intro::Play();
}

void GameManager::Play() {
    LoadLevel(DataManager::Instance->CurrentLevel());
}

namespace {

// The walk has not ended its level yet: a new board now would cancel the win.
bool WalkUnderWay() {
    const BoardManager* board = BoardManager::Instance;
    return board != nullptr && board->KingWalkPending();
}

}  // namespace

void GameManager::LoadLevel(int level) {
    if (WalkUnderWay()) {
        picked_ = [this, level] { StartLoading(level); };
        return;
    }
    StartLoading(level);
}

void GameManager::StartLoading(int level) {
    gameplayEnabled = false;
    selectedTile = nullptr;
    RemoveTileSubscriptions();
    UIManager::Instance->ShowLoading(level, [level] { BoardManager::Instance->LoadLevel(level); });
}

void GameManager::LoadOwnLevel(const LevelModel& level, const std::string& title) {
    if (WalkUnderWay()) {
        picked_ = [this, level, title] { BuildOwnLevel(level, title); };
        return;
    }
    BuildOwnLevel(level, title);
}

void GameManager::BuildOwnLevel(const LevelModel& level, const std::string& title) {
    gameplayEnabled = false;
    selectedTile = nullptr;
    RemoveTileSubscriptions();
    if (BoardManager::Instance) BoardManager::Instance->LoadOwnLevel(level, title);
}

bool GameManager::LoadPickedLevel() {
    if (!picked_) return false;
    // Moved out first: loading may end in a new board, which forgets any pick.
    const std::function<void()> load = std::move(picked_);
    picked_ = nullptr;
    load();
    return true;
}

void GameManager::OnBoardLoaded() {
    selectedTile = nullptr;  // the old board's selection means nothing on the new one
    picked_ = nullptr;       // nor a pick made while the walk of a board now gone ran
    UIManager::Instance->Show();
    RemoveTileSubscriptions();
    selectSub_ = Tile::OnSelect.Subscribe([this](Tile* tile) { OnSelect(tile); });
    playSub_ = Tile::OnPlay.Subscribe([this](Tile* tile) { OnPlay(tile); });
    gameplayEnabled = true;
}

void GameManager::OnLevelEnded(int level) {
    RemoveTileSubscriptions();
    gameplayEnabled = false;
    if (LoadPickedLevel()) return;
    const int maxLevel = DataManager::Instance->MaxLevel();
    if (level + 1 > maxLevel) {
        Outro::Play();
    } else {
        LoadLevel(std::clamp(level + 1, 1, maxLevel));
    }
}

void GameManager::OnLevelRestart() {
    RemoveTileSubscriptions();
    gameplayEnabled = false;
}

void GameManager::RemoveTileSubscriptions() {
    selectSub_.Reset();
    playSub_.Reset();
}

void GameManager::OnSelect(Tile* tile) {
    if (!gameplayEnabled || !tile) return;
    Tile* selected = selectedTile.Get();
    if (selected == tile) {
        if (Piece* piece = tile->CurrentPiece()) piece->Deselect(true);
        selectedTile = nullptr;
        BoardManager::Instance->EnablePieces();
        return;
    }
    if (selected || !tile->HasPiece()) {
        OnPlay(tile);
        return;
    }
    selectedTile = tile;
    tile->CurrentPiece()->Select();
    BoardManager::Instance->DisablePieces(tile->CurrentPiece());
}

void GameManager::OnPlay(Tile* tile) {
    Tile* selected = selectedTile.Get();
    if (!gameplayEnabled || !selected || !tile || tile->Target()) return;
    Piece* piece = selected->CurrentPiece();
    if (!piece) {
        selectedTile = nullptr;
        return;
    }
    const Vec2 from = selected->Coordinates();
    const Vec2 to = tile->Coordinates();
    std::vector<Vec2> path = PiecePathService::Instance().CreatePathForPiece(
        PieceType::LowerCode(piece->Code()), from, to);
    const std::vector<Vec2> steps = StepsOf(path, from);
    const bool ruleOk = PieceMovementService::Instance().CanMove(piece->Code(), from, to);
    const bool pathOk = BoardManager::Instance->CanMoveThroughPath(steps);
    Log::Info("Piece can move from {0} to {1}? {2} {3} {4}", from, to, ruleOk, pathOk,
              static_cast<int>(steps.size()));
    if (!ruleOk || !pathOk) return;

    piece->Deselect(false);
    BoardManager::Instance->EnablePieces();
    EndTurn.Raise(selected, tile, path);
    selectedTile = nullptr;
}

bool GameManager::IsLegalMove(const Tile& source, const Tile& target) {
    const Piece* piece = source.CurrentPiece();
    if (piece == nullptr || &source == &target || target.Target() ||
        BoardManager::Instance == nullptr)
        return false;
    const Vec2 from = source.Coordinates();
    const Vec2 to = target.Coordinates();
    if (!PieceMovementService::Instance().CanMove(piece->Code(), from, to)) return false;
    std::vector<Vec2> path;
    PiecePathService::BuildPath(PieceType::LowerCode(piece->Code()), from, to, path);
    return BoardManager::Instance->CanMoveThroughPath(StepsOf(path, from));
}

void GameManager::Quit() {
    Application::Quit();
}
