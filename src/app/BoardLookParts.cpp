/*
 * Small builders shared by the flat and the 3D looks: they put a coloured sprite or mesh on an
 * object, or add the turned child that holds a look's parts.
 */
#include "app/BoardLookParts.h"

#include <memory>

#include "engine/render/MaterialExtensions.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"

namespace BoardLookParts {

SpriteRenderer& AddSprite(SceneObject& object, ColorRGBA color, Vec2 size, int order) {
    auto* sprite = object.AddComponent<SpriteRenderer>();
    sprite->color = color;
    sprite->size = size;
    sprite->sortingOrder = order;
    return *sprite;
}

MeshRenderer& AddMesh(SceneObject& object, const std::string& mesh, ColorRGBA color, float shine) {
    auto* renderer = object.AddComponent<MeshRenderer>();
    renderer->mesh = mesh;
    // A new material for each part, so changing one part's colour or blend mode leaves the others
    // as they are.
    auto material = std::make_shared<Material>();
    material->color = color;
    if (shine > 0.0f) material->SetFloat("_Shine", shine);
    if (color.a < 1.0f) MaterialExtensions::ChangeBlendMode(*material, MaterialBlendMode::Fade);
    renderer->SetSharedMaterial(material);
    return *renderer;
}

// Parts must go under the returned child to get the half turn, which flips x and z: (0.1, 0,
// -0.02) lands at (-0.1, 0, 0.02) in the look.
SceneObject& Upright(SceneObject& look) {
    SceneObject& inner = look.CreateChild("Inner");
    inner.SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    return inner;
}

}  // namespace BoardLookParts
