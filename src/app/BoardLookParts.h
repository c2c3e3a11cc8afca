#pragma once

#include <string>

#include "engine/core/ColorRGBA.h"
#include "engine/core/Vec2.h"

class MeshRenderer;
class SceneObject;
class SpriteRenderer;

// Parts both board looks (flat and 3D) are made of.
namespace BoardLookParts {

SpriteRenderer& AddSprite(SceneObject& object, ColorRGBA color, Vec2 size, int order);
// A mesh with a material of its own; a see-through colour shows only its emission (an icon).
MeshRenderer& AddMesh(SceneObject& object, const std::string& mesh, ColorRGBA color,
                      float shine = 0.0f);
// Looks are turned half a turn about the vertical axis when they are put on a tile; what
// must read upright (an icon) goes under this child, which undoes the turn.
SceneObject& Upright(SceneObject& look);

}  // namespace BoardLookParts
