#pragma once

#include <vector>

#include "engine/core/ColorRGBA.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"

class BoardManager;
class GameManager;
class MeshRenderer;
class Tile;

// The 3D board's selection feedback: a glowing disc on the top of the picked-up piece's
// square and a dot on the top of every square it may move to (the same check a click
// makes). Worked out again only when the selection changes, so a board at rest costs
// nothing; the marks follow their squares while blocks slide.
class MoveDots3d : public Behaviour {
public:
    ColorRGBA dotColor{0.1f, 0.08f, 0.07f, 0.55f};
    float dotSize = 0.26f;
    ColorRGBA selectedColor{1.0f, 0.78f, 0.3f, 0.75f};
    float selectedSize = 0.88f;
    float tileTop = 0.0f;  // the height of a block's top over its square, in the board's space
    // Handed in by the composer: the board it marks and the turns whose selection it follows.
    ObjectRef<BoardManager> boardManager;
    ObjectRef<GameManager> gameManager;

    void Update() override;

private:
    MeshRenderer& Mark(size_t index);
    void Show(Tile* selected);
    void Follow();
    std::vector<MeshRenderer*> marks_;  // the first is the selection disc
    std::vector<ObjectRef<Tile>> on_;   // the square each shown mark sits on
    ObjectRef<Tile> shown_;
    bool showing_ = false;
};
