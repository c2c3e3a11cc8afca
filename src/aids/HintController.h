#pragma once

#include <memory>
#include <optional>
#include <string>

#include "board/BoardSpace.h"
#include "engine/core/ColorRGBA.h"
#include "engine/core/Event.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "rules/BoardSim.h"

class BoardManager;
class CanvasGroup;
class DataManager;
class GameManager;
class HintSearch;
class HintSearchWorker;
class SpriteRenderer;

// Hints and the level's fewest moves. When a level is built it starts a search for its
// shortest solution on a worker thread (the HUD shows its length as the best); a hint
// asks the same search from the position on the board and lights the piece to move, then
// the square to move it to. Where the level cannot be won from the position any more it
// says so instead.
class HintController : public Behaviour {
public:
    static inline HintController* Instance = nullptr;

    HintController();
    ~HintController() override;

    // Headless runs wait for each search in the frame that asked, so traces are exact.
    bool waitForSearch = false;
    std::shared_ptr<const BoardSpace> space;  // where the board's squares lie
    // Handed in by the composer: the board it hints on, the turns (whether play-testing)
    // and the progress an unwinnable level moves on.
    ObjectRef<BoardManager> boardManager;
    ObjectRef<GameManager> gameManager;
    DataManager* data = nullptr;
    CanvasGroup* noWayMessage = nullptr;  // shown for a while when there is no way through
    // Shown while a level that cannot be won from its start is on the board.
    CanvasGroup* unwinnableMessage = nullptr;
    ColorRGBA pieceColor{0.35f, 0.85f, 1.0f, 0.6f};
    ColorRGBA targetColor{0.35f, 0.85f, 1.0f, 0.9f};
    float targetDelay = 0.45f;  // the target square lights this long after the piece
    float showTime = 4.0f;

    // A hint was shown: the move, or none where the level cannot be won from here.
    Event<bool /*found*/, Vec2 /*from*/, Vec2 /*to*/> OnHint;
    // The search proved that the level on the board cannot be won from its start; the next
    // level has been opened so that the player's progress never stops behind it.
    Event<int /*level*/> OnUnwinnable;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

    // The H key and the HUD's hint control.
    void ShowHint();
    bool CanHint() const;

    // The fewest moves of the level on the board, or -1 while not known.
    int FewestMoves() const { return fewest_; }

    // The position on the board as the search sees it; empty without a board.
    std::optional<BoardSim::State> CurrentState(const BoardSim& sim) const;

private:
    void OnLevelLoaded(int level);
    void Unwinnable();
    void Present(const BoardSim::State& state);
    void HideMarkers();
    SpriteRenderer& MakeMarker(const char* name, const char* glyph);
    void Place(SpriteRenderer& marker, Vec2 square);

    // One thread for every level's searches, so each finds the arrays the last one grew.
    // Declared before the search, which must end first.
    std::unique_ptr<HintSearchWorker> worker_;
    std::unique_ptr<HintSearch> search_;
    int fewest_ = -1;
    bool wantStart_ = false;              // the fewest moves are still to come
    std::optional<std::string> asked_;    // the position a hint waits for
    std::optional<std::string> showing_;  // the position the markers belong to
    SpriteRenderer* from_ = nullptr;
    SpriteRenderer* to_ = nullptr;
    TweenHandle targetTimer_, hideTimer_, messageTimer_, pollTimer_;
    Subscription levelLoadedSub_;
};
