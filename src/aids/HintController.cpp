/*
 * Turns the answers of a background search into the fewest-move count, hint markers and messages.
 * Loading a level builds a search on the shared worker and requests its start position; Update
 * collects finished work and hands it on. ShowHint presents a known answer at once, or leaves the
 * position's key in asked_ for Update to settle. Keys also tie the markers to one position, so
 * they go out when the board changes.
 */
#include "aids/HintController.h"

#include "play/BoardInputGate.h"
#include "engine/ui/CanvasGroupExtensions.h"
#include "board/Piece.h"
#include "board/Tile.h"
#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SingleInstance.h"
#include "engine/ui/CanvasGroup.h"
#include "level/LevelModel.h"
#include "play/BoardManager.h"
#include "play/GameManager.h"
#include "rules/HintSearch.h"
#include "ui/LocalizedLabel.h"

namespace {

// While a search runs the frame loop may be asleep; a short timer wakes it to look.
constexpr float kPollInterval = 0.05f;
// Counted from the start of the fade-in: about 2.8 seconds at full strength, then 0.2 to fade out.
constexpr float kMessageTime = 3.0f;
constexpr float kFade = 0.2f;

// The piece's square is filled, the target square ringed: two shapes, not two colours.
const char* const kFromGlyph = "";
const char* const kToGlyph = "\xE2\x97\x8E";  // a bullseye

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares the search
// types, and unique_ptr needs them complete to delete them.
HintController::HintController() : worker_(std::make_unique<HintSearchWorker>()) {}
HintController::~HintController() = default;

void HintController::Awake() {
    // A second instance makes no markers, so from_ and to_ stay null there; HideMarkers checks for
    // that.
    if (!BecomeSingleInstance(Instance, *this)) return;
    from_ = &MakeMarker("HintFrom", kFromGlyph);
    to_ = &MakeMarker("HintTo", kToGlyph);
}

void HintController::OnDestroy() {
    // Ends the search while worker_ still exists; the worker goes later, with the destructor.
    search_.reset();
    if (Instance == this) Instance = nullptr;
}

void HintController::OnEnable() {
    levelLoadedSub_ =
        BoardManager::OnLevelLoaded.Subscribe([this](int level) { OnLevelLoaded(level); });
}

void HintController::OnDisable() {
    levelLoadedSub_.Reset();
}

// Markers are made once and start switched off; a hint only moves, colours and enables them.
SpriteRenderer& HintController::MakeMarker(const char* name, const char* glyph) {
    SceneObject& object = gameObject().CreateChild(name);
    auto* sprite = object.AddComponent<SpriteRenderer>();
    sprite->sprite = glyph;
    sprite->sortingOrder = 1;  // over the squares, under the pieces
    sprite->SetEnabled(false);
    return *sprite;
}

std::optional<BoardSim::State> HintController::CurrentState(const BoardSim& sim) const {
    const BoardManager* board = boardManager.Get();
    const Match* match = board != nullptr && board->boardLoaded ? board->GetMatch() : nullptr;
    // Guards against a match that does not fit the search: 48 tiles on the board against 64 in the
    // simulation gives no state.
    if (match == nullptr || match->Sim().Tiles().size() != sim.Tiles().size()) return std::nullopt;
    return match->Current();
}

void HintController::OnLevelLoaded(int level) {
    HideMarkers();
    asked_.reset();
    const BoardManager* board = boardManager.Get();
    if (board == nullptr || board->model == nullptr) return;
    // A restart: all still holds. An own level may have been edited under the same id.
    if (search_ != nullptr && search_->LevelId() == level && !board->OwnLevel()) return;
    // Back to unknown, so the last level's count is not reported for this one.
    fewest_ = -1;
    if (unwinnableMessage != nullptr) CanvasGroupExtensions::Hide(*unwinnableMessage);
    try {
        search_.reset();  // its search ends before the next one takes the worker
        search_ = std::make_unique<HintSearch>(*board->model, *worker_);
    } catch (const std::exception& e) {
        // A board the search cannot hold (far too many tiles) simply has no hints.
        Log::Error("No hints for level {0}: {1}", level, std::string(e.what()));
        // Without a search CanHint is false, Update returns at once and fewest_ stays at -1.
        search_.reset();
        return;
    }
    // Stays set until Update finds the start's answer, so the count is taken and Unwinnable
    // considered once per search.
    wantStart_ = true;
    search_->Request(search_->Sim().Start());
}

bool HintController::CanHint() const {
    return search_ != nullptr && BoardInputGate::IsOpen();
}

void HintController::ShowHint() {
    if (!CanHint()) return;
    const auto state = CurrentState(search_->Sim());
    if (!state) return;
    const std::string key = search_->Sim().Key(*state);
    if (search_->Known(*state)) {
        Present(*state);
        return;
    }
    // A later press on another position overwrites this, so only the newest request gets an
    // answer.
    asked_ = key;
    search_->Request(*state);  // waits its turn behind a running search, asked again below
}

void HintController::Update() {
    if (search_ == nullptr) return;
    if (search_->Searching()) {
        if (!search_->Collect(waitForSearch)) {
            // One wake-up at a time; without the check, frames spent waiting would pile up timers.
            if (!pollTimer_.IsPending())
                pollTimer_ = scene().Tweens().DelayedCall(&gameObject(), kPollInterval, [] {});
            return;
        }
    }
    if (wantStart_) {
        if (const auto start = search_->Known(search_->Sim().Start())) {
            wantStart_ = false;
            // A winnable start with 7 moves left gives 7. An unproven failure also gives -1 but
            // must not reach Unwinnable, since it would open the next level without proof.
            fewest_ = start->winnable ? start->movesLeft : -1;
            if (!start->winnable && start->proven) Unwinnable();
        }
    }
    const auto state = CurrentState(search_->Sim());
    if (showing_ && (!state || search_->Sim().Key(*state) != *showing_)) HideMarkers();
    if (!asked_) return;
    if (!state || search_->Sim().Key(*state) != *asked_) {
        asked_.reset();  // the board moved on before the answer came
        return;
    }
    // An answer collected above may belong to another position, such as the level's start. The
    // hint is then requested again now that the worker has finished, and asked_ stays set.
    if (search_->Known(*state)) {
        asked_.reset();
        Present(*state);
    } else {
        search_->Request(*state);
    }
}

void HintController::Unwinnable() {
    const int level = search_->LevelId();
    Log::Warning("Level {0} cannot be won from its start; the next level is open", level);
    // Play-testing opens every level anyway, and its keys set the progress by hand.
    const GameManager* game = gameManager.Get();
    const bool playTest = game != nullptr && game->playTestMode;
    // With 10 levels, an unwinnable level 5 lifts a current level of 3 or 5 to 6 and leaves 7
    // alone. The last level has no next one to open.
    if (data != nullptr && !playTest) {
        // Never lowers progress: a player who is further on stays there.
        if (level < data->MaxLevel() && data->CurrentLevel() <= level)
            data->SetCurrentLevel(level + 1);
    }
    if (unwinnableMessage != nullptr) {
        CanvasGroupExtensions::FadeIn(*unwinnableMessage, kFade);
        // The message is only read, so pointer input goes through to the board beneath.
        unwinnableMessage->blocksRaycasts = false;
        unwinnableMessage->interactable = false;
    }
    OnUnwinnable.Raise(level);
}

void HintController::Present(const BoardSim::State& state) {
    const auto answer = search_->Known(state);
    if (!answer) return;
    // Also stops the previous hint's timers, which could otherwise light its old target or hide
    // the new markers early.
    HideMarkers();
    if (!answer->winnable) {
        // A search that gave up knows nothing: it says so rather than "no way through".
        if (!answer->proven) Log::Info("Too large to hint: the search stopped at its limit");
        // Raised for proven and unproven failures alike; the two zero vectors only fill the
        // arguments and name no squares.
        OnHint.Raise(false, Vec2{}, Vec2{});
        if (noWayMessage != nullptr) {
            const char* noWayKey = "hint_none";
            const char* tooLargeKey = "hint_too_large";
            if (auto* text = noWayMessage->gameObject().GetComponentInChildren<LocalizedLabel>())
                text->SetKey(answer->proven ? noWayKey : tooLargeKey);
            CanvasGroupExtensions::FadeIn(*noWayMessage, kFade);
            noWayMessage->blocksRaycasts = false;
            noWayMessage->interactable = false;
            // Restarts the full time. Asked again after 2 seconds, the message would otherwise
            // fade 1 second later.
            messageTimer_.Kill();
            CanvasGroup* message = noWayMessage;
            messageTimer_ = scene().Tweens().DelayedCall(&gameObject(), kMessageTime, [message] {
                CanvasGroupExtensions::FadeOut(*message, kFade);
            });
        }
        return;
    }
    OnHint.Raise(true, answer->step.from, answer->step.to);
    // Set after HideMarkers, which clears it; Update compares it with the board to know when the
    // hint is out of date.
    showing_ = search_->Sim().Key(state);
    Place(*from_, answer->step.from);
    from_->color = pieceColor;
    from_->SetEnabled(true);
    const Vec2 to = answer->step.to;
    // Both timers start now: by default the target lights at 0.45 seconds and everything hides at
    // 4, leaving it lit for 3.55. Keep targetDelay below showTime, or HideMarkers kills this timer
    // before the target lights.
    targetTimer_ = scene().Tweens().DelayedCall(&gameObject(), targetDelay, [this, to] {
        Place(*to_, to);
        to_->color = targetColor;
        to_->SetEnabled(true);
    });
    hideTimer_ = scene().Tweens().DelayedCall(&gameObject(), showTime, [this] { HideMarkers(); });
}

// Looks up the tile at the square when called, so the delayed target marker uses the board as it
// is then.
void HintController::Place(SpriteRenderer& marker, Vec2 square) {
    const BoardManager* board = boardManager.Get();
    Tile* tile = board != nullptr ? board->GetTileAt(square) : nullptr;
    if (tile == nullptr) return;
    SceneObject& object = marker.gameObject();
    if (space != nullptr) {
        // Lying on the tile.
        object.SetLocalPosition(
            tile->gameObject().TransformPoint(space->At({0.0f, 0.0f}, BoardSpace::Layer::HintMark)));
        space->LayOnBoard(object);
    }
    marker.size = {0.94f, 0.94f};
}

// Leaves messageTimer_ alone, so a message already showing still fades out on its own time.
void HintController::HideMarkers() {
    targetTimer_.Kill();
    hideTimer_.Kill();
    showing_.reset();
    if (from_ != nullptr) from_->SetEnabled(false);
    if (to_ != nullptr) to_->SetEnabled(false);
}
