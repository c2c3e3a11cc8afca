#pragma once

// The looks of the flat board: squares as sprites in the two board colours, the trigger
// look with a ring that glows while its blocks are out and the icon of the kind that
// fires it, the goal look, and the pieces as glyphs with a still glow under them.

#include "app/SceneData.h"
#include "engine/scene/Scene.h"

class Piece;

class Board2dLooks {
public:
    explicit Board2dLooks(const SceneData& data) : data_(data) {}

    Template Plain(ColorRGBA color) const;
    Template Button(ColorRGBA color) const;
    Template GoalLook() const;
    // Gives a flat piece its glyph sprite, its collider and its glow.
    void DressPiece(SceneObject& object, Piece& piece) const;

private:
    SceneData data_;
};
