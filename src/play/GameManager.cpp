/*
 * Turns tile events into moves for the board, and passes level requests and wins on to whoever
 * listens. A loaded board opens tile input; a win, a restart or StopTurns closes it until the next
 * board. In between, OnSelect holds one selected tile and hands a second tile to OnPlay, which
 * asks the board's match for a verdict and raises EndTurn only when the move is legal.
 */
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
#include "rules/PiecePathService.h"

void GameManager::Awake() {
    duplicate_ = !BecomeSingleInstance(Instance, *this);
}

// A duplicate being destroyed must leave the pointer to the live instance alone.
void GameManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GameManager::OnEnable() {
    // Relies on Awake having run first. A subscribed duplicate would answer every board event a
    // second time.
    if (duplicate_) return;
    boardLoadedSub_ = BoardManager::OnBoardLoaded.Subscribe([this] { OnBoardLoaded(); });
    levelEndedSub_ =
        BoardManager::OnLevelEnded.Subscribe([this](int level) { OnLevelEnded(level); });
    ownLevelEndedSub_ =
        BoardManager::OnOwnLevelEnded.Subscribe([this](int, int) {
            OnOwnLevelWon.Raise();
        });
    levelRestartSub_ = BoardManager::OnLevelRestart.Subscribe([this] { OnLevelRestart(); });
}

void GameManager::OnDisable() {
    boardLoadedSub_.Reset();
    levelEndedSub_.Reset();
    ownLevelEndedSub_.Reset();
    levelRestartSub_.Reset();
}

void GameManager::Start() {
    // Set before OnGameStart is raised, so a listener that calls Play at once already gets the
    // test level. Zero means no override.
    if (testLevel != 0 && data != nullptr) data->SetCurrentLevel(testLevel);
    OnGameStart.Raise();
}

void GameManager::Play() {
    if (data != nullptr) LoadLevel(data->CurrentLevel());
}

// Loads nothing itself: the request goes out as an event, and play resumes when the board manager
// raises OnBoardLoaded.
void GameManager::LoadLevel(int level) {
    OnLevelAsked.Raise(level);
}

void GameManager::LoadOwnLevel(const LevelModel& level, const std::string& title) {
    OnOwnLevelAsked.Raise(level, title);
}

bool GameManager::HasPickedLevel() const {
    return levelPicked && levelPicked();
}

void GameManager::StopTurns() {
    gameplayEnabled = false;
    selectedTile = nullptr;
    RemoveTileSubscriptions();
}

// Listeners of OnBoardShown run before input opens, so one that clears gameplayEnabled is
// overruled by the last line. Old tile subscriptions go first because a board can replace one that
// was never finished.
void GameManager::OnBoardLoaded() {
    selectedTile = nullptr;  // the old board's selection means nothing on the new one
    OnBoardShown.Raise();
    RemoveTileSubscriptions();
    selectSub_ = Tile::OnSelect.Subscribe([this](Tile* tile) { OnSelect(tile); });
    playSub_ = Tile::OnPlay.Subscribe([this](Tile* tile) { OnPlay(tile); });
    gameplayEnabled = true;
}

// Input closes before the win is announced. A listener may build the next board at once, which
// opens input again; closing afterwards would leave that board dead.
void GameManager::OnLevelEnded(int level) {
    RemoveTileSubscriptions();
    gameplayEnabled = false;
    OnLevelWon.Raise(level);
}

void GameManager::OnLevelRestart() {
    RemoveTileSubscriptions();
    gameplayEnabled = false;
}

void GameManager::RemoveTileSubscriptions() {
    selectSub_.Reset();
    playSub_.Reset();
}

// Three cases: the selected tile again drops the selection, any other tile while one is selected
// is tried as a move even if it holds a piece, and with nothing selected a tile with a piece
// becomes the selection. An empty tile with no selection falls through to OnPlay, which ignores
// it.
void GameManager::OnSelect(Tile* tile) {
    if (!gameplayEnabled || !tile) return;
    Tile* selected = selectedTile.Get();
    if (selected == tile) {
        if (Piece* piece = tile->CurrentPiece()) piece->Deselect(true);
        selectedTile = nullptr;
        if (BoardManager* board = boardManager.Get()) board->EnablePieces();
        return;
    }
    if (selected || !tile->HasPiece()) {
        OnPlay(tile);
        return;
    }
    selectedTile = tile;
    tile->CurrentPiece()->Select();
    if (BoardManager* board = boardManager.Get()) board->DisablePieces(tile->CurrentPiece());
}

void GameManager::OnPlay(Tile* tile) {
    Tile* selected = selectedTile.Get();
    if (!gameplayEnabled || !selected || !tile || tile->Target()) return;
    Piece* piece = selected->CurrentPiece();
    // The piece has left the selected tile since it was picked, so the selection is stale and
    // goes.
    if (!piece) {
        selectedTile = nullptr;
        return;
    }
    BoardManager* board = boardManager.Get();
    const Match* match = board != nullptr ? board->GetMatch() : nullptr;
    if (match == nullptr) return;
    const Vec2 from = selected->Coordinates();
    const Vec2 to = tile->Coordinates();
    // The path goes with the turn (and its cells to the log); the verdict is the match's.
    std::vector<Vec2> path = PiecePathService::Instance().CreatePathForPiece(
        PieceType::LowerCode(piece->Code()), from, to);
    const Match::Verdict verdict = match->Judge(board->IndexOf(selected), board->IndexOf(tile));
    Log::Info("Piece can move from {0} to {1}? {2} {3} {4}", from, to, verdict.rule,
              verdict.path, verdict.steps);
    // An illegal move keeps the selection, so the player can try another tile with the same piece.
    if (!verdict.Legal()) return;

    // The piece is deselected and the others enabled before EndTurn, while the board still stands
    // as it did at selection. OnMoveChosen follows once the EndTurn listeners have run.
    piece->Deselect(false);
    board->EnablePieces();
    EndTurn.Raise(selected, tile, path);
    OnMoveChosen.Raise(selected, tile, path);
    selectedTile = nullptr;
}

// Asks only the match: neither the selection nor gameplayEnabled matters, and without a board or
// match the answer is false.
bool GameManager::IsLegalMove(const Tile& source, const Tile& target) {
    const BoardManager* board = BoardManager::Instance;
    const Match* match = board != nullptr ? board->GetMatch() : nullptr;
    if (match == nullptr) return false;
    return match->IsLegal(board->IndexOf(&source), board->IndexOf(&target));
}

void GameManager::Quit() {
    Application::Quit();
}
