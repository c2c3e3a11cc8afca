/*
 * Turns a level model into tiles and pieces, then carries each finished turn through to a possible
 * win. A turn arrives by GameManager::EndTurn, moves the piece, may slide tiles, is recorded, and
 * is then checked for an open route from king to goal. The record has two halves that must stay in
 * step, board->state for the pieces and layouts_ for tile squares and trigger flags, and undo and
 * redo rebuild the board from both. The delayed slide and walk callbacks compare the board they
 * captured with the current one, so they leave a newer board alone.
 */
#include "play/BoardManager.h"

#include <cmath>
#include <stdexcept>

#include "audio/SoundManager.h"
#include "board/Piece.h"
#include "board/Tile.h"
#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/OrbitCamera.h"
#include "engine/scene/SingleInstance.h"
#include "level/LevelModel.h"
#include "level/PieceType.h"
#include "play/BoardInputGate.h"
#include "play/GameManager.h"
#include "rules/PathFindingService.h"

namespace {

// The flag is a plain bool, not a count: the last caller wins, however many closed it before.
// Without a GameManager this does nothing.
void SetGameplay(bool on) {
    if (GameManager::Instance) GameManager::Instance->gameplayEnabled = on;
}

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
    // A duplicate that subscribed would resolve every turn a second time.
    if (duplicate_) return;
    mainCamera = Camera::main;
    endTurnSub_ = GameManager::EndTurn.Subscribe(
        [this](Tile* source, Tile* target, const std::vector<Vec2>& path) {
            OnEndTurn(source, target, path);
        });
}

std::string BoardManager::CurrentLevelFullId() const {
    // Without a model the id part is 0, giving "ZVB1.0".
    return "ZVB1." + std::to_string(model ? model->id : 0);
}

// ---- Building ----

void BoardManager::LoadLevel(int level) {
    LevelModel& next = DataManager::Instance->GetLevel(level);
    // Points at the catalogue's own entry, and is set before ownLevel_ is freed so that it never
    // refers to a deleted level.
    model = &next;
    ownLevel_.reset();
    currentTurn = 0;
    tilesContainer->DestroyChildren();
    CreateBoard(false);
}

void BoardManager::LoadOwnLevel(const LevelModel& level, std::string title) {
    // The board keeps pointers into the model's movables: a copy of our own outlives them.
    ownLevel_ = std::make_unique<LevelModel>(level);
    ownTitle_ = std::move(title);
    model = ownLevel_.get();
    currentTurn = 0;
    tilesContainer->DestroyChildren();
    CreateBoard(false);
}

// Callers set model, zero currentTurn and destroy the old tile objects first; here only the lists
// that pointed to them are emptied.
void BoardManager::CreateBoard(bool animatePieces) {
    tiles.clear();
    pieces.clear();
    layouts_.clear();
    triggers_.clear();
    slidOut_.clear();
    // The walk of the board before this one must not end this one (a play-test V or a
    // level change during the walk).
    kingWalk_.Kill();
    // A new Board object for each build is what lets delayed callbacks notice that theirs was
    // replaced. It is allocated before the old one is freed, so the two addresses differ.
    board = std::make_unique<Board>(model->board);
    kingWalking_ = false;
    kingWalkLeft_ = false;
    const int width = static_cast<int>(board->size.x);
    const int height = static_cast<int>(board->size.y);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::string& c = board->ElementAt(static_cast<float>(x), static_cast<float>(y));
            // An empty square gets no tile, so tiles can be shorter than width times height and
            // can't be indexed by x and y. GetTileAt searches it instead.
            if (c == Board::EMPTY) continue;
            SceneObject& object = scene().Instantiate(tileTemplate, *tilesContainer);
            object.SetName("Tile@" + std::to_string(x) + "x" + std::to_string(y));
            Tile* tile = object.GetComponent<Tile>();
            const Vec2 square(static_cast<float>(x), static_cast<float>(y));
            // The sum's parity alternates as on a chessboard: (2,4) sums to 6 and passes true, its
            // neighbour (2,3) sums to 5 and passes false.
            tile->Config(square, (x + y) % 2 == 0, c == Board::GOAL);
            if (c == Board::GOAL) tile->SetAsGoal();
            tiles.push_back(tile);
            if (MovableModel* movable = model->GetMovable(square)) {
                tile->SetAsMovable(movable);
                triggers_.push_back(movable);
            }
            // Only the test goes through LowerCode. CreatePiece gets the code as written, so
            // whatever LowerCode drops still reaches Piece::Config.
            if (Board::IsPiece(PieceType::LowerCode(c)))
                pieces.push_back(CreatePiece(c, tile, animatePieces));
        }
    }
    CenterBoard();
    // Records the starting placement as state 0, matching currentTurn 0. It has to come after all
    // pieces are placed, or undoing the first move would have no complete board to return to.
    RecordState();
    boardLoaded = true;
    OnBoardLoaded.Raise();
    OnLevelLoaded.Raise(model->id);
    // A restart rebuilds the same id and so raises no second start event; only a change of level
    // does.
    if (previouslyLoadedLevelId != model->id) {
        OnLevelStart.Raise(CurrentLevelFullId());
        previouslyLoadedLevelId = model->id;
        PublisherAnalytics.Raise(PublisherAnalyticsType::LevelStart, model->id, attemptNum);
    }
}

// Instantiates the piece under its tile's object and settles it with PlacePiece and then
// MovePiece, the same order a turn uses. The piece is not added to pieces here; each caller does
// that.
Piece* BoardManager::CreatePiece(const std::string& type, Tile* targetTile, bool animatePieces) {
    SceneObject& object = scene().Instantiate(pieceTemplate, targetTile->gameObject());
    Piece* piece = object.GetComponent<Piece>();
    piece->Config(type);
    targetTile->PlacePiece(piece);
    targetTile->MovePiece();
    if (animatePieces) {
        object.SetLocalScale({0, 0, 0});
        scene().Tweens().ScaleLocal(object, Vec3::One(), kPieceGrowTime).SetEase(Ease::OutBack);
    }
    return piece;
}

// Shifts the container so that the squares lie around the origin, with a half-unit correction for
// even sizes. Width 8 gives 0.5 - 4 = -3.5, so columns run from -3.5 to 3.5; width 5 gives -2, so
// they run from -2 to 2.
void BoardManager::CenterBoard() {
    const float w = board->size.x;
    const float h = board->size.y;
    const float a = static_cast<int>(w) % 2 == 0 ? 0.5f : 0.0f;
    const float b = static_cast<int>(h) % 2 == 0 ? 0.5f : 0.0f;
    if (enable3dMode) {
        // The larger side decides the distance. With the defaults, a 4 by 6 board gives 4 + 5 *
        // 6/8 = 7.75 and an 8 by 8 board gives 9.
        const float d = minSize + maxSize * (std::max(w, h) / static_cast<float>(maxBoardHeight));
        if (cameraController) {
            cameraController->maxDistance = d;
            cameraController->MoveToDistance(d);
        }
        tilesContainer->SetLocalPosition(
            {a - std::floor(w / 2.0f), 0.0f, std::floor(h / 2.0f) - b});
    } else {
        // Here only the height counts and minSize is a floor, not an addend: with the defaults,
        // height 8 gives 5, while height 6 gives 3.75 and is raised to 4.
        const float s = std::max(maxSize * (h / static_cast<float>(maxBoardHeight)), minSize);
        // The fallback covers a board built before Start has stored the camera.
        if (Camera* camera = mainCamera ? mainCamera : Camera::main) camera->orthographicSize = s;
        tilesContainer->SetLocalPosition({a - std::floor(w / 2.0f), b + std::ceil(h / 2.0f), 0.0f});
    }
}

void BoardManager::ClearBoard() {
    currentTurn = 0;
    tilesContainer->DestroyChildren();
}

// Appends the present board to both halves of the history. It takes SettledCoordinates because
// OnEndTurn calls it right after MoveTiles, when the slides have only begun.
void BoardManager::RecordState() {
    std::vector<Tile*> holding;
    LayoutState layout;
    for (Tile* tile : tiles) {
        if (tile->HasPiece()) holding.push_back(tile);
        layout.tileSquares.push_back(tile->SettledCoordinates());
    }
    for (MovableModel* movable : triggers_) layout.triggerActive.push_back(movable->Active);
    board->state.CreateState(holding);
    // Last() is the index of the state just created. Cutting layouts_ to that length drops layouts
    // of undone turns and makes the push land on the same index: for state 2, entries 0 and 1 stay
    // and the new one becomes entry 2.
    layouts_.resize(static_cast<size_t>(board->state.Last()));
    layouts_.push_back(std::move(layout));
}

// ---- Square queries ----

Tile* BoardManager::GetTileAt(Vec2 target) const {
    for (Tile* tile : tiles)
        if (tile->Coordinates() == target) return tile;
    // A hole in the board and a square outside it both end here, so callers must expect null.
    return nullptr;
}

// Counts the free tiles lying on the path and wants as many as the path has squares. Three squares
// with one occupied, or one without a tile, count 2 and fail. A square listed twice would also
// fail, since its tile counts once, so the path must be free of repeats. An empty path passes.
bool BoardManager::CanMoveThroughPath(const std::vector<Vec2>& path) const {
    size_t free = 0;
    for (Tile* tile : tiles) {
        if (tile->HasPiece()) continue;
        for (const Vec2& p : path) {
            if (tile->Coordinates() == p) {
                ++free;
                break;
            }
        }
    }
    return free == path.size();
}

bool BoardManager::HasPieceAt(Vec2 target) const {
    Tile* tile = GetTileAt(target);
    return tile && tile->HasPiece();
}

// Looks for pieces only: a path across a hole with no piece on it gives false here, although
// CanMoveThroughPath would refuse it as well.
bool BoardManager::HasPieceInPath(const std::vector<Vec2>& path) const {
    for (Tile* tile : tiles) {
        if (!tile->HasPiece()) continue;
        for (const Vec2& p : path)
            if (tile->Coordinates() == p) return true;
    }
    return false;
}

// ---- Input and visibility ----

void BoardManager::Enable() {
    // A selector closed while the king walks must not hand the board back to the player:
    // the walk ends the level, and the next board sets the flag again.
    if (!kingWalking_) SetGameplay(true);
    tilesContainer->SetActive(true);
}

void BoardManager::Disable() {
    SetGameplay(false);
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
    // The move is taken as already checked: GameManager raises EndTurn only after its rule and
    // path tests, and nothing here tests it again.
    currentTurn += 1;
    SoundManager::PlayOnInstance(AudioTypes::SFX_PieceMove);
    // The pointer is kept because the source tile no longer holds the piece when its own trigger
    // is asked about it further down.
    Piece* piece = source->RemovePiece();
    target->PlacePiece(piece);
    target->MovePiece();
    bool slid = false;
    // The piece already stands on the target here. Both ends of the move are asked, so one turn
    // can start two sets of slides.
    if (target->TriggerMovable()) {
        MoveTiles(target->Movable());
        slid = true;
    }
    if (source->TriggerMovable(piece)) {
        MoveTiles(source->Movable());
        slid = true;
    }
    // Must follow MoveTiles, so that the recorded squares and trigger flags are those this turn
    // leads to, not those it began with.
    RecordState();
    if (slid) {
        Board* current = board.get();
        scene().Tweens().DelayedCall(&gameObject(), kSlideCheckDelay, [this, current] {
            if (board.get() == current) CheckForCompletion();
        });
    } else {
        CheckForCompletion();
    }
}

// Slides a trigger's blocks out when its flag is set and back when it is not. Input stays closed
// for movableTime, so no move can start on tiles in motion.
void BoardManager::MoveTiles(MovableModel* movableModel) {
    const bool active = movableModel->Active;
    SetGameplay(false);
    for (Piece* piece : pieces) piece->StopParticles();
    SoundManager::PlayOnInstance(AudioTypes::SFX_TriggerMove);
    // The first use of a trigger creates an empty list here, so a way back with no slide out
    // before it moves nothing.
    std::vector<std::vector<Tile*>>& moved = slidOut_[movableModel];
    if (active) moved.assign(movableModel->blocks.size(), {});
    for (size_t b = 0; b < movableModel->blocks.size(); ++b) {
        const MovableSet& block = movableModel->blocks[b];
        Vec2 v = block.GetDirection();
        // The way back is the same step negated: a block that went out by (1,0) returns by (-1,0).
        if (!active) v = -v;
        Log::Info("Moving tiles in direction: {0}", v);
        if (!active) {
            // Back: exactly the tiles this block took out, wherever they stand now.
            if (b < moved.size())
                for (Tile* tile : moved[b]) tile->MoveBy(v, movableTime);
            continue;
        }
        for (const Vec2& p : block.pieces) {
            Tile* tile = GetTileAt(p);
            if (!tile) {
                // Level data fault (a hole in a block, or a tile shared by two blocks).
                Log::Error("No tile to slide at {0}", p);
                continue;
            }
            tile->MoveBy(v, movableTime);
            moved[b].push_back(tile);
        }
    }
    Board* current = board.get();
    scene().Tweens().DelayedCall(&gameObject(), movableTime, [this, current] {
        // On a replaced board this must neither touch the new pieces nor open input.
        if (board.get() != current) return;
        for (Piece* piece : pieces) piece->StartParticles();
        // A slide that outlasts the completion check must not hand input back while the
        // king walks.
        if (!kingWalking_) SetGameplay(true);
    });
}

// ---- Completion ----

bool BoardManager::IsComplete() {
    const int width = static_cast<int>(board->size.x);
    const int height = static_cast<int>(board->size.y);
    auto& service = PathFindingService::Instance();
    // The grid is rebuilt on every call because slides change which squares have a tile. GetPath
    // in CheckForCompletion then works on this grid, so IsComplete has to run first.
    service.CreateGrid(
        tiles, width, height, [](const Tile* t) { return t->Coordinates(); },
        [](const Tile* t) { return t->IsWalkable(); });
    return service.HasPath(GetKingCoordinates(), GetGoalCoordinates());
}

void BoardManager::CheckForCompletion() {
    // One walk per board: a slide's delayed check may still come after an undo's or redo's.
    if (kingWalking_ || !IsComplete()) return;
    // Set before anything else, so that a slide callback arriving later sees it and leaves input
    // closed.
    kingWalking_ = true;
    SetGameplay(false);
    const std::vector<Vec2> path =
        PathFindingService::Instance().GetPath(GetKingCoordinates(), GetGoalCoordinates());
    if (Tile* goal = GetTileAt(GetGoalCoordinates())) goal->ActivateGoal();
    CreateKingMovement(path);
}

// The code must be exactly "k". A board without such a piece throws, and so does every completion
// check made on it.
Vec2 BoardManager::GetKingCoordinates() const {
    for (Tile* tile : tiles)
        if (tile->HasPiece() && tile->CurrentPiece()->Code() == "k") return tile->Coordinates();
    throw std::runtime_error("Level " + std::to_string(model ? model->id : 0) + " has no king");
}

Vec2 BoardManager::GetGoalCoordinates() const {
    for (Tile* tile : tiles)
        if (tile->Target()) return tile->Coordinates();
    throw std::runtime_error("Level " + std::to_string(model ? model->id : 0) + " has no goal");
}

// Rows are numbered downwards while the world axis points the other way, hence the minus. From
// (2,5) to (4,3) dx is 2 and dy is -2, giving (2, 2, 0) in 2D and (2, 0, 2) in 3D.
Vec3 BoardManager::OffsetOf(Vec2 square, Vec2 from) const {
    const float dx = square.x - from.x;
    const float dy = square.y - from.y;
    return enable3dMode ? Vec3(dx, 0.0f, -dy) : Vec3(dx, -dy, 0.0f);
}

void BoardManager::CreateKingMovement(const std::vector<Vec2>& path) {
    const Vec2 k = GetKingCoordinates();
    Vec2 cur = k;
    Vec2 prev(0, 0);
    std::vector<Vec2> stops;  // squares; the first is the king's own
    // Merges equal steps into one jump and notes a stop wherever the step changes. King on (0,0),
    // path (0,0), (1,0), (2,0), (2,1): the first is skipped, (1,0) records (0,0), (2,0) only
    // extends the run, (2,1) records (2,0), and the end adds (2,1). The jumps are then (2,0) and
    // (2,1).
    for (const Vec2& p : path) {
        const Vec2 d = p - cur;
        if (d.SqrMagnitude() < 1e-10f) continue;
        if ((d - prev).SqrMagnitude() < 1e-10f) {
            cur = p;
            continue;
        }
        stops.push_back(cur);
        prev = d;
        cur = p;
    }
    stops.push_back(cur);

    // stops holds at least the king's own square, so begin() + 1 is valid. An empty path gives no
    // jumps, and the sequence still runs to its end.
    std::vector<Vec2> jumps(stops.begin() + 1, stops.end());
    OnKingWalk.Raise(jumps);

    Tile* kingTile = GetTileAt(k);
    Piece* king = kingTile->CurrentPiece();
    king->Select();
    // Each jump lands the king on the stop's tile at the same height he rests at on his own.
    const Vec3 rest = king->gameObject().LocalPosition();
    // An undo or a rebuild can destroy the king in mid-walk; the reference then reads as null and
    // the jump is skipped.
    ObjectRef<Piece> kingRef(king);
    Board* current = board.get();
    auto sequence = scene().Tweens().Sequence(&gameObject());
    sequence.AppendInterval(endLevelStartDelay);
    for (const Vec2& stop : jumps) {
        // Measured from the starting square, not from the stop before, because each jump sets the
        // local position outright under an unchanged parent.
        const Vec3 offset = OffsetOf(stop, k) + rest;
        sequence.AppendInterval(kingStepDelay).AppendCallback([kingRef, offset] {
            SoundManager::PlayOnInstance(AudioTypes::SFX_KingMovement);
            if (Piece* p = kingRef.Get()) p->gameObject().SetLocalPosition(offset);
        });
    }
    // With the default delays, two jumps bring the level to its end after 0.5 + 2 * 1.0 + 0.5 = 3
    // seconds.
    sequence.AppendInterval(endLevelCompleteDelay)
        .AppendCallback([] { SoundManager::PlayOnInstance(AudioTypes::SFX_LevelComplete); })
        .AppendCallback([this, current] {
            // A play-test V may have ended the level already.
            if (board.get() != current || !kingWalkLeft_) return;
            DataManager* data = DataManager::Instance;
            // Replaying an old level must not pull progress back: winning 5 with 5 current moves
            // to 6, winning 3 with 7 current changes nothing. It comes before EndLevel, whose
            // listeners start the next load.
            if (model && !OwnLevel() && model->id >= data->CurrentLevel())
                data->SetCurrentLevel(model->id + 1);
            EndLevel();
        });
    kingWalk_ = sequence.Start();
    // From here until EndLevel, KingWalkPending is true and GameManager holds back any level asked
    // for.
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

// Both check the board as it now stands: a redo can bring back a winning placement whose
// own check ran on another board (or never runs, when a slide's delayed check saw the undo).
// The starting placement is the exception, as on a fresh board: a level is not won
// without a move, even where the king's route is open from the start.
void BoardManager::Undo() {
    // Callers make sure that currentTurn is at least 1, as CanUndo and the Z key do.
    currentTurn -= 1;
    RebuildPieces();
    if (currentTurn >= 1) CheckForCompletion();
}

void BoardManager::Redo() {
    // Callers make sure that a later state exists, as CanRedo and the X key do.
    currentTurn += 1;
    RebuildPieces();
    CheckForCompletion();
}

// Restores the state numbered currentTurn by destroying every piece and creating new ones from the
// recorded codes. Piece pointers held from before the call are no longer valid, which is why the
// selection goes first.
void BoardManager::RebuildPieces() {
    if (GameManager::Instance) GameManager::Instance->DropSelection();
    for (Tile* tile : tiles) tile->RemovePiece();
    for (Piece* piece : pieces) piece->gameObject().Destroy();
    pieces.clear();

    const auto& state = board->state.GetState(currentTurn);
    // Put the tiles and triggers back as they were at that state, so every recorded
    // square has its tile again.
    const LayoutState& layout = layouts_.at(static_cast<size_t>(board->state.currentstate));
    // Squares and flags are matched by position in the list, so tiles and triggers_ must keep
    // their build order for the life of the board.
    for (size_t i = 0; i < tiles.size() && i < layout.tileSquares.size(); ++i)
        tiles[i]->SetSquare(layout.tileSquares[i]);
    for (size_t i = 0; i < triggers_.size() && i < layout.triggerActive.size(); ++i)
        triggers_[i]->Active = layout.triggerActive[i];
    for (Tile* tile : tiles) tile->RefreshTriggerLook();

    // Pieces come after the squares are restored, because GetTileAt finds tiles by their present
    // coordinates and would otherwise miss or mistake a tile that had slid.
    for (const BoardState::PieceState& placed : state) {
        Tile* tile = GetTileAt(placed.coordinates);
        if (!tile) {
            Log::Error("No tile at {0} for piece {1}", placed.coordinates, placed.code);
            continue;
        }
        pieces.push_back(CreatePiece(placed.code, tile, false));
    }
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
    // The gate is asked first: it is open only once a board is built, so board is not read before
    // then.
    return BoardInputGate::IsOpen() && currentTurn < board->state.Last();
}

bool BoardManager::CanRestart() const {
    return BoardInputGate::IsOpen();
}

// ---- Play-test keys ----

void BoardManager::Update() {
    // These keys don't ask BoardInputGate; each one checks just what it needs itself.
    if (duplicate_ || !GameManager::Instance || !GameManager::Instance->playTestMode) return;
    Input* input = Input::Instance;
    if (!input) return;
    DataManager* data = DataManager::Instance;
    if (input->GetKeyDown(Key::J) && boardLoaded) {
        data->SetCurrentLevel(data->CurrentLevel() - 1);
        // Makes GameManager drop its tile subscriptions and close input before the old tiles are
        // destroyed. The new board's OnBoardLoaded opens both again.
        OnLevelRestart.Raise();
        LoadLevel(data->CurrentLevel());
    }
    if (input->GetKeyDown(Key::K) && boardLoaded) {
        data->SetCurrentLevel(data->CurrentLevel() + 1);
        OnLevelRestart.Raise();
        LoadLevel(data->CurrentLevel());
    }
    // Ends the level as won but leaves the current level as it is, since only the walk's own
    // callback moves progress.
    if (input->GetKeyDown(Key::V)) EndLevel();
    // Not while the king walks: the walk would end the level on a board it no longer fits.
    const bool steps = boardLoaded && !kingWalking_;
    if (input->GetKeyDown(Key::Z) && steps && currentTurn >= 1) Undo();
    if (input->GetKeyDown(Key::X) && steps && currentTurn < board->state.Last()) Redo();
}
