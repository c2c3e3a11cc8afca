#pragma once

// The looks of the flat board: squares as sprites in the two board colours, the trigger
// look with a ring that glows while its blocks are out and the icon of the kind that
// fires it, the goal look, and the pieces as glyphs with a still glow under them.

#include "app/SceneData.h"
#include "board/BoardSpace.h"
#include "engine/scene/Scene.h"

class Piece;

// In space the flat board lies on the screen's plane: rows run down the screen, and what
// lies over a square stands nearer the camera.
class Board2dLooks : public BoardSpace {
public:
    explicit Board2dLooks(const SceneData& data) : data_(data) {}

    Vec3 At(Vec2 point, Layer layer = Layer::Surface) const override;
    Vec3 PieceRest() const override { return {0.0f, 0.0f, -1.0f}; }
    Vec3 NumberSpot() const override { return {-0.33f, 0.33f, -0.06f}; }
    void LayOnBoard(SceneObject&) const override {}
    std::optional<Vec3> FacingAngles(const Camera*) const override { return Vec3{}; }
    void Frame(Vec2 size, const Framing& framing, SceneObject& container, Camera* camera,
               OrbitCamera* orbit) const override;

    Template Plain(ColorRGBA color) const;
    Template Button(ColorRGBA color) const;
    Template GoalLook() const;
    // Gives a flat piece its glyph sprite, its collider and its glow.
    void DressPiece(SceneObject& object, Piece& piece) const;

private:
    SceneData data_;
};
