#include "app/SelectionMarker.h"

#include "board/Tile.h"
#include "engine/core/Vec3.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "play/GameManager.h"

void SelectionMarker::Awake() {
    sprite_ = gameObject().AddComponent<SpriteRenderer>();
    sprite_->color = color;
    sprite_->size = {1.0f, 1.0f};
    sprite_->sortingOrder = 1;  // over the squares, under the pieces
    sprite_->SetEnabled(false);
}

void SelectionMarker::Update() {
    const GameManager* game = GameManager::Instance;
    Tile* tile = game != nullptr ? game->selectedTile.Get() : nullptr;
    const bool show = tile != nullptr && !tile->gameObject().IsBeingDestroyed();
    if (sprite_->enabled() != show) sprite_->SetEnabled(show);
    if (!show) return;
    // A root object that follows the square, so a rebuilt board never takes it along.
    const Vec3 at = tile->gameObject().TransformPoint({0.0f, 0.0f, -0.02f});
    const Vec3 now = gameObject().LocalPosition();
    if (now.x != at.x || now.y != at.y || now.z != at.z) gameObject().SetLocalPosition(at);
}
