#include "play/BoardManager.h"

#include <algorithm>
#include <stdexcept>

#include "board/Piece.h"
#include "board/Tile.h"
#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/SingleInstance.h"
#include "level/LevelModel.h"
#include "level/PieceType.h"
#include "play/BoardInputGate.h"
#include "play/KingWalkStops.h"

namespace {

// The completion check waits this long after blocks start to slide, whatever movableTime is.
constexpr float kSlideCheckDelay = 0.3f;
constexpr float kPieceGrowTime = 0.3f;
// Serves both as the length of the shrink and as the wait before the rebuild, so the new board
// appears just as the old pieces vanish.
constexpr float kRestartTime = 0.3f;

}  // namespace

std::string ToText(BoardManager::PublisherAnalyticsType type) {
    switch (type) {
        case BoardManager::PublisherAnalyticsType::LevelStart:
            return "LevelStart";
        case BoardManager::PublisherAnalyticsType::LevelComplete:
            return "LevelComplete";
        case BoardManager::PublisherAnalyticsType::LevelRestart:
            return "LevelRestart";
    }
    // Reached only by a value outside the enumerators, which comes out as its number: 7 gives "7".
    // With no default label above, a compiler can still warn about an enumerator left out.
    return std::to_string(static_cast<int>(type));
}

void BoardManager::Awake() {
    duplicate_ = !BecomeSingleInstance(Instance, *this);
}

void BoardManager::OnDestroy() {
    // A duplicate being destroyed must not unhook the instance that is in use.
    if (Instance == this) Instance = nullptr;
}

void BoardManager::Start() {
    if (duplicate_) return;
    mainCamera = Camera::main;
}

std::string BoardManager::CurrentLevelFullId() const {
    // Without a model the id part is 0, giving "ZVB1.0".
    return "ZVB1." + std::to_string(model ? model->id : 0);
}

// ---- Building ----

void BoardManager::LoadLevel(int level) {
    if (data == nullptr) throw std::runtime_error("No level catalogue to load level from");
    const LevelModel& next = data->GetLevel(level);
    // Made first: a level the match cannot hold leaves the board as it was.
    auto match = std::make_unique<Match>(next);
    model = &next;
    match_ = std::move(match);
    ownLevel_.reset();
    currentTurn = 0;
    tilesContainer->DestroyChildren();
    CreateBoard(false);
}

void BoardManager::LoadOwnLevel(const LevelModel& level, std::string title) {
    auto match = std::make_unique<Match>(level);
    match_ = std::move(match);
    ownLevel_ = std::make_unique<LevelModel>(level);
    ownTitle_ = std::move(title);
    model = ownLevel_.get();
    currentTurn = 0;
    tilesContainer->DestroyChildren();
    CreateBoard(false);
}

void BoardManager::CreateBoard(bool animatePieces) {
    tiles.clear();
    pieces.clear();
    // The same level again (a restart) starts its match over; another one gets its own.
    if (match_ && match_->Level().id == model->id && match_->Level().board == model->board)
        match_->Restart();
    else
        match_ = std::make_unique<Match>(*model);
    // The walk of the board before this one must not end this one (a play-test V or a
    // level change during the walk).
    kingWalk_.Kill();
    board = std::make_unique<Board>(model->board);
    kingWalking_ = false;
    kingWalkLeft_ = false;
    const int width = static_cast<int>(board->size.x);
    const int height = static_cast<int>(board->size.y);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::string& c = board->ElementAt(static_cast<float>(x), static_cast<float>(y));
            if (c == Board::EMPTY) continue;
            SceneObject& object = scene().Instantiate(tileTemplate, *tilesContainer);
            object.SetName("Tile@" + std::to_string(x) + "x" + std::to_string(y));
            Tile* tile = object.GetComponent<Tile>();
            tile->styles = pieceStyles;
            const Vec2 square(static_cast<float>(x), static_cast<float>(y));
            tile->Config(square, (x + y) % 2 == 0, c == Board::GOAL);
            if (c == Board::GOAL) tile->SetAsGoal();
            tiles.push_back(tile);
            if (const MovableModel* movable = model->GetMovable(square)) tile->SetAsMovable(movable);
            if (Board::IsPiece(PieceType::LowerCode(c)))
                pieces.push_back(CreatePiece(c, tile, animatePieces));
        }
    }
    CenterBoard();
    currentTurn = match_->Turn();
    LogLastState();
    boardLoaded = true;
    OnBoardLoaded.Raise();
    OnLevelLoaded.Raise(model->id);
    if (previouslyLoadedLevelId != model->id) {
        OnLevelStart.Raise(CurrentLevelFullId());
        previouslyLoadedLevelId = model->id;
        PublisherAnalytics.Raise(PublisherAnalyticsType::LevelStart, model->id, attemptNum);
    }
}

Piece* BoardManager::CreatePiece(const std::string& type, Tile* targetTile, bool animatePieces) {
    SceneObject& object = scene().Instantiate(pieceTemplate, targetTile->gameObject());
    Piece* piece = object.GetComponent<Piece>();
    piece->styles = pieceStyles;
    piece->Config(type);
    targetTile->PlacePiece(piece);
    targetTile->MovePiece();
    if (animatePieces) {
        object.SetLocalScale({0, 0, 0});
        scene().Tweens().ScaleLocal(object, Vec3::One(), kPieceGrowTime).SetEase(Ease::OutBack);
    }
    return piece;
}

void BoardManager::CenterBoard() {
    if (space == nullptr) return;
    space->Frame(board->size, {maxBoardHeight, minSize, maxSize}, *tilesContainer,
                 mainCamera ? mainCamera : Camera::main, cameraController);
}

void BoardManager::ClearBoard() {
    currentTurn = 0;
    tilesContainer->DestroyChildren();
}

void BoardManager::LogLastState() const {
    Log::Info("Last state is: {0}", match_->Last());
}

int BoardManager::IndexOf(const Tile* tile) const {
    for (size_t i = 0; i < tiles.size(); ++i)
        if (tiles[i] == tile) return static_cast<int>(i);
    return -1;
}

// ---- Square queries ----

Tile* BoardManager::GetTileAt(Vec2 target) const {
    for (Tile* tile : tiles)
        if (tile->Coordinates() == target) return tile;
    // A hole in the board and a square outside it both end here, so callers must expect null.
    return nullptr;
}

// The square queries read the match: what stands where is its business alone.
bool BoardManager::CanMoveThroughPath(const std::vector<Vec2>& path) const {
    return match_ && match_->PathFree(path);
}

bool BoardManager::HasPieceAt(Vec2 target) const {
    if (!match_) return false;
    const int tile = match_->TileAt(target);
    return tile >= 0 && match_->PieceOn(tile) != 0;
}

bool BoardManager::HasPieceInPath(const std::vector<Vec2>& path) const {
    return match_ && match_->PieceInPath(path);
}

// ---- Input and visibility ----

void BoardManager::Enable() {
    // A selector closed while the king walks must not hand the board back to the player:
    // the walk ends the level, and the next board sets the flag again.
    if (!kingWalking_) OnGameplayChange.Raise(true);
    tilesContainer->SetActive(true);
}

void BoardManager::Disable() {
    OnGameplayChange.Raise(false);
    tilesContainer->SetActive(false);
}

void BoardManager::EnablePieces() {
    for (Piece* piece : pieces) piece->Enable();
}

// Passing null disables every piece, since none matches it.
void BoardManager::DisablePieces(Piece* activePiece) {
    for (Piece* piece : pieces)
        if (piece != activePiece) piece->Disable();
}

// ---- Turns ----

void BoardManager::OnEndTurn(Tile* source, Tile* target, const std::vector<Vec2>& /*path*/) {
    if (!match_) return;
    const auto report = match_->Play({IndexOf(source), IndexOf(target)});
    if (!report) {
        // The flow asked the match before raising the turn: this is not a player's move.
        Log::Error("Refused turn from {0} to {1}", ToText(source), ToText(target));
        return;
    }
    currentTurn = match_->Turn();
    if (sound) sound(AudioTypes::SFX_PieceMove);
    Piece* piece = source->RemovePiece();
    target->PlacePiece(piece);
    target->MovePiece();
    for (const Match::Firing& firing : report->fired) {
        if (firing.tile >= 0) tiles[static_cast<size_t>(firing.tile)]->PressTrigger(firing.active);
        MoveTiles(firing);
    }
    // Every block of the turn slides at once, each tile from its old square to its new one.
    for (const Match::Slide& slide : report->slid)
        tiles[static_cast<size_t>(slide.tile)]->SlideTo(slide.to, movableTime);
    for (const std::string& fault : report->faults) Log::Error("{0}", fault);
    LogLastState();
    if (report->Slid()) {
        Board* current = board.get();
        scene().Tweens().DelayedCall(&gameObject(), kSlideCheckDelay, [this, current] {
            if (board.get() == current) CheckForCompletion();
        });
    } else {
        CheckForCompletion();
    }
}

void BoardManager::MoveTiles(const Match::Firing& firing) {
    OnGameplayChange.Raise(false);
    for (Piece* piece : pieces) piece->StopParticles();
    if (sound) sound(AudioTypes::SFX_TriggerMove);
    for (const Vec2& v : firing.directions) Log::Info("Moving tiles in direction: {0}", v);
    Board* current = board.get();
    scene().Tweens().DelayedCall(&gameObject(), movableTime, [this, current] {
        if (board.get() != current) return;
        for (Piece* piece : pieces) piece->StartParticles();
        // A slide that outlasts the completion check must not hand input back while the
        // king walks.
        if (!kingWalking_) OnGameplayChange.Raise(true);
    });
}

// ---- Completion ----

bool BoardManager::IsComplete() {
    return match_ && match_->Won();
}

void BoardManager::CheckForCompletion() {
    // One walk per board: a slide's delayed check may still come after an undo's or redo's.
    if (kingWalking_ || !IsComplete()) return;
    kingWalking_ = true;
    OnGameplayChange.Raise(false);
    const std::vector<Vec2> path = match_->Route();
    if (Tile* goal = GetTileAt(GetGoalCoordinates())) goal->ActivateGoal();
    CreateKingMovement(path);
}

Vec2 BoardManager::GetKingCoordinates() const {
    if (!match_) throw std::runtime_error("No board has been built");
    return match_->KingSquare();
}

Vec2 BoardManager::GetGoalCoordinates() const {
    if (!match_) throw std::runtime_error("No board has been built");
    return match_->GoalSquare();
}

Vec3 BoardManager::OffsetOf(Vec2 square, Vec2 from) const {
    return space != nullptr ? space->At(square - from) : Vec3{};
}

void BoardManager::CreateKingMovement(const std::vector<Vec2>& path) {
    const Vec2 k = GetKingCoordinates();
    const std::vector<Vec2> jumps = KingWalkStops(k, path);
    OnKingWalk.Raise(jumps);

    Tile* kingTile = GetTileAt(k);
    Piece* king = kingTile->CurrentPiece();
    king->Select();
    // Each jump lands the king on the stop's tile at the same height he rests at on his own.
    const Vec3 rest = king->gameObject().LocalPosition();
    ObjectRef<Piece> kingRef(king);
    Board* current = board.get();
    auto sequence = scene().Tweens().Sequence(&gameObject());
    sequence.AppendInterval(endLevelStartDelay);
    for (const Vec2& stop : jumps) {
        const Vec3 offset = OffsetOf(stop, k) + rest;
        sequence.AppendInterval(kingStepDelay).AppendCallback([play = sound, kingRef, offset] {
            if (play) play(AudioTypes::SFX_KingMovement);
            if (Piece* p = kingRef.Get()) p->gameObject().SetLocalPosition(offset);
        });
    }
    sequence.AppendInterval(endLevelCompleteDelay)
        .AppendCallback([play = sound] {
            if (play) play(AudioTypes::SFX_LevelComplete);
        })
        .AppendCallback([this, current] {
            // A play-test V may have ended the level already.
            if (board.get() != current || !kingWalkLeft_) return;
            if (data != nullptr && model && !OwnLevel() && model->id >= data->CurrentLevel())
                data->SetCurrentLevel(model->id + 1);
            EndLevel();
        });
    kingWalk_ = sequence.Start();
    kingWalkLeft_ = true;
}

void BoardManager::EndLevel() {
    if (!model) return;  // no board built yet: there is no level to end
    // Once: a walk still under way ends nothing more.
    kingWalkLeft_ = false;
    // kingWalkLeft_ has to be false before these events: their listeners load the next level, and
    // GameManager would otherwise store that request as one made during the walk.
    OnLevelEnd.Raise(CurrentLevelFullId(), true, currentTurn);
    if (OwnLevel())
        OnOwnLevelEnded.Raise(model->id, currentTurn);
    else
        OnLevelEnded.Raise(model->id);
    PublisherAnalytics.Raise(PublisherAnalyticsType::LevelComplete, model->id, attemptNum);
    attemptNum = 1;
}

// ---- Undo, redo, restart ----

// Undo and redo move the match's cursor; the board then shows that state at once. Both
// check the board as it now stands: a redo can bring back a winning placement whose own
// check ran on another board (or never runs, when a slide's delayed check saw the undo).
// The match never counts the starting placement as won.
void BoardManager::Undo() {
    if (!match_ || !match_->Undo()) return;
    currentTurn = match_->Turn();
    ShowCurrentState();
    CheckForCompletion();
}

void BoardManager::Redo() {
    if (!match_ || !match_->Redo()) return;
    currentTurn = match_->Turn();
    ShowCurrentState();
    CheckForCompletion();
}

void BoardManager::ShowCurrentState() {
    OnSelectionVoid.Raise();
    const BoardSim::State& state = match_->Current();
    for (size_t i = 0; i < tiles.size() && i < state.tiles.size(); ++i) {
        tiles[i]->SetSquare(BoardSim::SquareOf(state.tiles[i]));
        if (tiles[i]->HasMovable())
            tiles[i]->ShowTriggerActive(match_->TriggerActive(match_->MovableOf(static_cast<int>(i))));
    }
    // Pieces keep their objects: one whose tile holds its code again stays, the others go
    // to the tiles that gain a piece of their code (after one step, just the piece moved).
    std::vector<Piece*> loose;
    for (size_t i = 0; i < tiles.size() && i < state.tiles.size(); ++i) {
        Piece* piece = tiles[i]->CurrentPiece();
        const char wanted = state.tiles[i].piece;
        if (piece != nullptr && (wanted == 0 || piece->Code().empty() || piece->Code()[0] != wanted))
            loose.push_back(tiles[i]->RemovePiece());
    }
    pieces.clear();
    for (size_t i = 0; i < tiles.size() && i < state.tiles.size(); ++i) {
        const char wanted = state.tiles[i].piece;
        if (wanted != 0 && !tiles[i]->HasPiece()) {
            auto it = std::find_if(loose.begin(), loose.end(), [wanted](const Piece* p) {
                return !p->Code().empty() && p->Code()[0] == wanted;
            });
            if (it != loose.end()) {
                tiles[i]->PlacePiece(*it);
                tiles[i]->MovePiece();
                loose.erase(it);
            } else {
                CreatePiece(std::string(1, wanted), tiles[i], false);
            }
        }
        if (Piece* piece = tiles[i]->CurrentPiece()) {
            if (piece->Selected()) piece->Deselect(false);
            piece->Enable();
            pieces.push_back(piece);
        }
    }
    for (Piece* piece : loose) piece->gameObject().Destroy();
}

void BoardManager::RestartLevel() {
    // A second restart during the shrink would count another attempt and build the board twice.
    if (restartDescr.IsPending() || !model) return;
    OnLevelEnd.Raise(CurrentLevelFullId(), false, currentTurn);
    // Sent before attemptNum goes up, so it names the attempt just given up: the first restart
    // reports 1, the next 2.
    PublisherAnalytics.Raise(PublisherAnalyticsType::LevelRestart, model->id, attemptNum);
    OnLevelRestart.Raise();
    attemptNum += 1;
    for (Piece* piece : pieces) {
        piece->StopParticles();
        SceneObject* object = &piece->gameObject();
        scene()
            .Tweens()
            .ScaleLocal(*object, {0, 0, 0}, kRestartTime)
            .SetEase(Ease::InBack)
            .OnComplete([object] { object->Destroy(); });
    }
    // Rebuilds from the same model without LoadLevel, so an own level keeps its copy and stays an
    // own level.
    restartDescr = scene().Tweens().DelayedCall(&gameObject(), kRestartTime, [this] {
        currentTurn = 0;
        tilesContainer->DestroyChildren();
        CreateBoard(true);
    });
}

bool BoardManager::CanUndo() const {
    return BoardInputGate::IsOpen() && currentTurn >= 1;
}

bool BoardManager::CanRedo() const {
    return BoardInputGate::IsOpen() && match_ && match_->CanRedo();
}

bool BoardManager::CanRestart() const {
    return BoardInputGate::IsOpen();
}
