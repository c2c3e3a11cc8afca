/*
 * Builds the marker's look on the first frame and tints its glowing part; the lit flag is kept
 * apart from the renderer, so lighting works before or after the look exists.
 */
#include "board/Goal.h"

#include "engine/render/MeshRenderer.h"

void Goal::Start() {
    if (!tile) return;
    SceneObject& look = scene().Instantiate(tile, gameObject());
    look.SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    SceneObject* part = look.FindDescendant(emissive);
    renderer = part != nullptr ? part->GetComponent<MeshRenderer>() : nullptr;
    if (renderer == nullptr) return;
    Material& material = renderer->GetMaterial();
    material.SetTexture("_EmissionMap", icon);
    material.SetColor("_EmissionColor", lit_ ? unlocked : locked);
}

void Goal::LightUp() {
    lit_ = true;
    if (renderer != nullptr) renderer->GetMaterial().SetColor("_EmissionColor", unlocked);
}
