#pragma once

#include <vector>

#include "engine/core/ColorRGBA.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"

class BoardManager;
class GameManager;
class SpriteRenderer;
class Tile;

// Marks, while a piece is picked up, every square it may move to with a small dot: the
// same check the move itself makes. The dots are worked out again only when the selection
// changes, so a board at rest costs nothing.
class MoveDots : public Behaviour {
public:
    ColorRGBA color{0.16f, 0.13f, 0.12f, 0.45f};
    float size = 0.28f;
    // Handed in by the composer: the board it marks and the turns whose selection it follows.
    ObjectRef<BoardManager> boardManager;
    ObjectRef<GameManager> gameManager;

    void Update() override;

private:
    void Show(Tile* selected);
    std::vector<SpriteRenderer*> dots_;
    ObjectRef<Tile> shown_;
    bool showing_ = false;
};
