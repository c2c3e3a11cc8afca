#pragma once

// The looks of the 3D board: tiles as bevelled blocks in the two board colours, the
// trigger and goal looks with their glowing parts lying on the block's top, and the
// pieces as turned models from assets/models with a collider fitted to each model.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/SceneData.h"
#include "board/BoardSpace.h"
#include "engine/core/Vec3.h"
#include "engine/scene/Scene.h"

// In space the 3D board lies on the ground: rows run away from the camera's home, and
// what lies over a square stands up from the block's top.
class Board3dLooks : public BoardSpace {
public:
    // The height of a tile's top, where pieces stand: a piece's object sits 0.1 above its
    // tile, so its model is drawn 0.1 lower, on the top.
    static constexpr float kTileTop = 0.0f;
    static constexpr float kPieceLift = 0.1f;
    // The tile block, top to bottom.
    static constexpr float kTileDepth = 0.35f;

    Board3dLooks(const SceneData& data, std::filesystem::path modelFolder);

    Vec3 At(Vec2 point, Layer layer = Layer::Surface) const override;
    Vec3 PieceRest() const override { return {0.0f, kPieceLift, 0.0f}; }
    // At the square's near corner, in front of its piece.
    Vec3 NumberSpot() const override { return {-0.33f, 0.22f, -0.33f}; }
    void LayOnBoard(SceneObject& mark) const override;
    std::optional<Vec3> FacingAngles(const Camera* camera) const override;
    void Frame(Vec2 size, const Framing& framing, SceneObject& container, Camera* camera,
               OrbitCamera* orbit) const override;

    Template Plain(ColorRGBA color) const;
    // A trigger square: the block, a ring that glows while the trigger is active and the
    // icon of the kind that fires it, both flat on the top and readable from the camera.
    Template Button(ColorRGBA color) const;
    Template GoalLook() const;
    // Builds the model of a piece style under its piece.
    std::function<SceneObject&(SceneObject& owner, const std::string& modelId)> PieceModel() const;

    // The box a model fills (from its file; a plain piece-sized box when it cannot be read).
    void ModelBounds(const std::string& modelId, Vec3& min, Vec3& max) const;

private:
    SceneData data_;
    std::filesystem::path modelFolder_;
    // Shared by the copies the templates keep, so each model file is read once.
    std::shared_ptr<std::map<std::string, std::pair<Vec3, Vec3>>> bounds_ =
        std::make_shared<std::map<std::string, std::pair<Vec3, Vec3>>>();
};
