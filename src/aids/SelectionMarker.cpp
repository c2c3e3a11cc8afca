#include "aids/SelectionMarker.h"

#include "board/Tile.h"
#include "engine/core/Vec3.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "play/GameManager.h"
#include "data/FeatureSettings.h"

void SelectionMarker::Awake() {
    sprite_ = gameObject().AddComponent<SpriteRenderer>();
    sprite_->color = color;
    sprite_->size = {1.0f, 1.0f};
    sprite_->sortingOrder = 1;  // over the squares, under the pieces
    sprite_->SetEnabled(false);
    // A frame around the square: the selection reads by shape as well as by its light.
    SceneObject& frame = gameObject().CreateChild("Frame");
    const float e = 0.47f, w = 0.06f;
    const struct {
        Vec2 at, size;
    } bars[] = {{{0.0f, e}, {1.0f, w}},
                {{0.0f, -e}, {1.0f, w}},
                {{e, 0.0f}, {w, 1.0f}},
                {{-e, 0.0f}, {w, 1.0f}}};
    for (const auto& b : bars) {
        SceneObject& bar = frame.CreateChild("Bar");
        bar.SetLocalPosition({b.at.x, b.at.y, -0.005f});
        auto* sprite = bar.AddComponent<SpriteRenderer>();
        sprite->color = frameColor;
        sprite->size = b.size;
        sprite->sortingOrder = 1;
    }
    frame_ = &frame;
    frame.SetActive(false);
}

void SelectionMarker::Update() {
    const GameManager* game = gameManager.Get();
    Tile* tile = game != nullptr ? game->selectedTile.Get() : nullptr;
    const bool show = tile != nullptr && !tile->gameObject().IsBeingDestroyed();
    // The switch turns the light off, never the frame: a picked piece is always marked
    // clearly, whatever the aids say (its own darker tone alone is easy to miss).
    const bool light = show && FeatureSettings::SelectionSquare();
    if (sprite_->enabled() != light) sprite_->SetEnabled(light);
    if (frame_->ActiveSelf() != show) frame_->SetActive(show);
    if (!show) return;
    // A root object that follows the square, so a rebuilt board never takes it along.
    const Vec3 at = tile->gameObject().TransformPoint({0.0f, 0.0f, -0.02f});
    const Vec3 now = gameObject().LocalPosition();
    if (now.x != at.x || now.y != at.y || now.z != at.z) gameObject().SetLocalPosition(at);
}
