/*
 * Marks the selected tile and its legal, empty destinations with flat discs that move with their
 * tiles. Update calls Show when the selection changes and Follow every time. Show decides which
 * tile belongs to which mark; Follow only positions them. The lists marks_ and on_ run in
 * parallel, with index 0 kept for the selection.
 */
#include "aids/MoveDots3d.h"

#include <memory>

#include "engine/render/MaterialExtensions.h"
#include "board/Tile.h"
#include "engine/render/MeshRenderer.h"
#include "play/BoardManager.h"
#include "play/GameManager.h"

void MoveDots3d::Update() {
    const GameManager* game = gameManager.Get();
    Tile* selected = game != nullptr && game->gameplayEnabled ? game->selectedTile.Get() : nullptr;
    if (selected != shown_.Get() || (selected != nullptr) != showing_) Show(selected);
    Follow();
}

MeshRenderer& MoveDots3d::Mark(size_t index) {
    // Grows both lists together up to the index, so they stay the same length. The first mark made
    // becomes the selection disc, and colours and sizes are fixed at creation.
    while (marks_.size() <= index) {
        SceneObject& object = gameObject().CreateChild(marks_.empty() ? "Selected" : "Dot");
        auto* renderer = object.AddComponent<MeshRenderer>();
        renderer->mesh = "disc";
        auto material = std::make_shared<Material>();
        MaterialExtensions::ChangeBlendMode(*material, MaterialBlendMode::Fade);
        const bool selection = marks_.empty();
        material->color = selection ? selectedColor : dotColor;
        if (selection) material->emissionColor = {0.55f, 0.35f, 0.08f, 1.0f};
        const float size = selection ? selectedSize : dotSize;
        object.SetLocalScale({size, 1.0f, size});
        renderer->SetSharedMaterial(material);
        renderer->SetEnabled(false);
        marks_.push_back(renderer);
        on_.emplace_back();
    }
    return *marks_[index];
}

void MoveDots3d::Show(Tile* selected) {
    shown_ = ObjectRef<Tile>(selected);
    showing_ = selected != nullptr;
    size_t used = 0;
    const BoardManager* board = boardManager.Get();
    if (selected != nullptr && board != nullptr) {
        // Slot 0 must exist before on_ is written, and the same goes for each dot below:
        // Mark(used) first, then the assignment.
        Mark(0);
        on_[used++] = ObjectRef<Tile>(selected);
        for (Tile* tile : board->tiles) {
            if (tile->HasPiece() || !GameManager::IsLegalMove(*selected, *tile)) continue;
            Mark(used);
            on_[used++] = ObjectRef<Tile>(tile);
        }
    }
    for (size_t i = 0; i < marks_.size(); ++i) {
        // Spare marks let go of their tiles, so Follow skips them.
        if (i >= used) on_[i] = ObjectRef<Tile>();
        if (marks_[i]->enabled() != (i < used)) marks_[i]->SetEnabled(i < used);
    }
}

void MoveDots3d::Follow() {
    for (size_t i = 0; i < marks_.size(); ++i) {
        Tile* tile = on_[i].Get();
        // A tile can go while the selection stands; its mark is switched off rather than left
        // hanging.
        if (tile == nullptr || tile->gameObject().IsBeingDestroyed()) {
            if (marks_[i]->enabled()) marks_[i]->SetEnabled(false);
            continue;
        }
        // Just over the block's top; the selection disc under the dots' height.
        const float lift = i == 0 ? 0.003f : 0.005f;
        const Vec3 at =
            tile->gameObject().TransformPoint({0.0f, tileTop + lift, 0.0f});
        SceneObject& object = marks_[i]->gameObject();
        const Vec3 now = object.LocalPosition();
        // Writes the position only when it changed, so marks on resting tiles are not touched.
        if (now.x != at.x || now.y != at.y || now.z != at.z) object.SetLocalPosition(at);
    }
}
