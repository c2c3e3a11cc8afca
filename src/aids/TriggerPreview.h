#pragma once

#include <memory>

#include "board/BoardSpace.h"
#include "engine/core/ColorRGBA.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"

class BoardManager;
class GameManager;
class LineSet;
class Tile;

// While a piece that can fire a trigger is picked up, outlines the tiles that trigger
// would slide and where they would land, with a line between: the player sees what a
// trigger does before trying it. The match's own rules say what moves, so the preview
// never disagrees with the slide.
class TriggerPreview : public Behaviour {
public:
    std::shared_ptr<const BoardSpace> space;  // where the board's squares lie
    // Handed in by the composer: the board it marks and the turns whose selection it follows.
    ObjectRef<BoardManager> boardManager;
    ObjectRef<GameManager> gameManager;
    ColorRGBA blockColor{1.0f, 0.75f, 0.25f, 0.95f};
    ColorRGBA landingColor{1.0f, 0.9f, 0.6f, 0.8f};

    TriggerPreview();
    ~TriggerPreview() override;

    void Awake() override;
    void Update() override;

    // Lines drawn now (tests read them).
    const LineSet* Lines() const { return lines_; }

private:
    void Rebuild(Tile* selected);
    LineSet* lines_ = nullptr;
    ObjectRef<Tile> shownFor_;
    bool showing_ = false;
};
