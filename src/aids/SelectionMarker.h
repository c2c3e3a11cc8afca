#pragma once

#include "engine/core/ColorRGBA.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"

class GameManager;
class SpriteRenderer;

// Frames the square of the picked-up piece, and lights it unless the player turned that
// off, so the player sees at a glance what moves next (the piece's own darker tone alone
// is easy to miss). It follows the game flow's selection and draws nothing when there is
// none.
class SelectionMarker : public Behaviour {
public:
    ColorRGBA color{1.0f, 0.8f, 0.3f, 0.55f};
    ColorRGBA frameColor{1.0f, 0.93f, 0.7f, 1.0f};
    // Handed in by the composer: the turns whose selection it follows.
    ObjectRef<GameManager> gameManager;

    void Awake() override;
    void Update() override;

private:
    SpriteRenderer* sprite_ = nullptr;
    SceneObject* frame_ = nullptr;
};
